#!/bin/sh
# Installs a build into a fresh prefix as a user would (cmake --install) and checks the
# installed tree.
#   check_install.sh BUILD-DIRECTORY
set -eu
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$1" --prefix "$work/prefix" >/dev/null
sh "$(dirname "$0")/check_tree.sh" "$work/prefix"
