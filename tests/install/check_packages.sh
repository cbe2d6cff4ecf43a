#!/bin/sh
# Builds the Debian packages of a build (cpack -G DEB), checks their control fields, and
# unpacks them into a fresh root where the installed tree is checked and played.
# Where lintian is installed, it checks the packages as well.
#   check_packages.sh BUILD-DIRECTORY
set -eu
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work/packages" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; exit 1; }
status=0
main=$(ls "$work"/packages/talework_*.deb 2>/dev/null || true)
[ -n "$main" ] || { echo "no talework package"; ls "$work/packages"; exit 1; }
[ "$(dpkg-deb -f "$main" Package)" = talework ] || { echo "package name $(dpkg-deb -f "$main" Package)"; status=1; }
[ "$(dpkg-deb -f "$main" Section)" = games ] || { echo "section $(dpkg-deb -f "$main" Section)"; status=1; }
dpkg-deb -f "$main" Depends | grep -q libpng || { echo "talework does not depend on libpng"; status=1; }
window=$(ls "$work"/packages/talework-window_*.deb 2>/dev/null || true)
if [ -n "$window" ]; then
  # A headless server installs talework alone: no desktop library may come with it.
  if dpkg-deb -f "$main" Depends | grep -q -i sdl; then
    echo "talework depends on SDL: $(dpkg-deb -f "$main" Depends)"
    status=1
  fi
  dpkg-deb -f "$window" Depends | grep -q sdl || { echo "talework-window does not depend on SDL"; status=1; }
  # The reading view's text: SDL2_ttf and the font it opens at its Debian path.
  dpkg-deb -f "$window" Depends | grep -q sdl2-ttf || { echo "talework-window does not depend on SDL2_ttf"; status=1; }
  dpkg-deb -f "$window" Depends | grep -q fonts-dejavu-core ||
    { echo "talework-window does not depend on fonts-dejavu-core"; status=1; }
  dpkg-deb -c "$window" | grep -q 'lib/talework/talework_window\.so$' ||
    { echo "talework-window does not hold the window module"; status=1; }
fi
for package in "$work"/packages/*.deb; do
  dpkg-deb -x "$package" "$work/root"
  if command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error "$package" || status=1
  fi
done
sh "$(dirname "$0")/check_tree.sh" "$work/root/usr" || status=1
exit $status
