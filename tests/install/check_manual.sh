#!/bin/sh
# Checks a manual page: man finds nothing to warn about when it sets the page in 80
# columns, and the page names every option that the program's --help lists (and, for a
# program with subcommands, every subcommand and each one's options).
#   check_manual.sh PAGE PROGRAM [SUBCOMMAND ...]
set -u
page=$1
program=$2
shift 2
status=0
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
if [ -n "$warnings" ]; then
  printf '%s: man warns:\n%s\n' "$page" "$warnings"
  status=1
fi
help=$("$program" --help) || { echo "$program --help failed"; exit 1; }
for subcommand in "$@"; do
  grep -q -x "\\.B $subcommand" "$page" || grep -q "^\\.BI $subcommand " "$page" ||
    grep -q -x "\\.B $(printf '%s' "$subcommand" | sed 's/-/\\\\-/g')" "$page" ||
    { echo "$page does not name the subcommand $subcommand"; status=1; }
  help="$help
$("$program" "$subcommand" --help)"
done
# In the page's source a minus sign is written \-.
for option in $(printf '%s\n' "$help" | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -F -- "$(printf '%s' "$option" | sed 's/-/\\-/g')" "$page" ||
    { echo "$page does not name the option $option"; status=1; }
done
exit $status
