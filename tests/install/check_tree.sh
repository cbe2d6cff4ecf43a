#!/bin/sh
# Checks an installed tree: every file an installation needs is there and no play file came
# along; the installed talework, started with no argument from an empty directory, plays
# the installed bundled game; the installed taletool checks it.
#   check_tree.sh PREFIX
set -u
prefix=$1
here=$(cd "$(dirname "$0")" && pwd)
id=io.github.talework.Talework
status=0
for file in bin/talework bin/taletool \
  share/talework/games/gullrock/ADV01.DAT share/talework/games/gullrock/S000.PAK \
  share/talework/games/sample/ADV01.DAT share/talework/games/sample/S000.PAK \
  share/man/man6/talework.6.gz share/man/man1/taletool.1.gz \
  share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
  share/icons/hicolor/scalable/apps/$id.svg \
  share/icons/hicolor/16x16/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
  share/doc/talework/LICENSE share/doc/talework/CREDITS.md share/doc/talework/copyright \
  share/doc/talework/README.md share/doc/talework/CHANGELOG.md share/doc/talework/authoring.md; do
  [ -f "$prefix/$file" ] || { echo "not installed: $file"; status=1; }
done
leftovers=$(find "$prefix" -iname 'SAVEG*' -o -iname 'PRINTER.TXT' -o -iname 'talework-*.png' -o -iname README.md -path '*/games/*')
[ -z "$leftovers" ] || { echo "play files installed: $leftovers"; status=1; }
gzip -dc "$prefix/share/man/man6/talework.6.gz" | cmp -s - "$here/../../docs/man/talework.6" ||
  { echo "talework.6.gz is not the manual page"; status=1; }

# Mark the installed game, so that a run that played the source tree's copy shows.
sed -i 's/"Your great-uncle Amos/"Your installed great-uncle Amos/' "$prefix/share/talework/games/gullrock/ADV01.DAT"
work=$(mktemp -d)
mkdir "$work/empty" "$work/home"
out=$(cd "$work/empty" && printf '80\nno\n' | HOME=$work/home "$prefix/bin/talework" --seed 1 2>&1) ||
  { echo "talework failed: $out"; status=1; }
case $out in
  *"Your installed great-uncle Amos"*) ;;
  *) printf 'the installed talework did not play the installed game:\n%s\n' "$out"; status=1 ;;
esac
[ -z "$(ls -A "$work/empty")" ] || { echo "the run left files where it started: $(ls -A "$work/empty")"; status=1; }
rm -rf "$work"
"$prefix/bin/taletool" check "$prefix/share/talework/games/gullrock/ADV01.DAT" >/dev/null ||
  { echo "the installed taletool cannot check the installed game"; status=1; }
exit $status
