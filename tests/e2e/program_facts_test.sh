#!/usr/bin/env bash
# program_facts_test.sh PRESS_EXE -- tools/demo's reading of the program's
# facts (tools/program_facts.sh), run as the demo runs it: the caption the
# demo finds the window by, the symbols box's limit and its first text
# must be the program's.  Exits 1, saying which differs, when one is not.
set -euo pipefail
. "$(dirname "$(realpath "$0")")/../../tools/program_facts.sh"

read_program_facts "$1"
status=0
expect() {
    if [ "$2" != "$3" ]; then
        echo "program_facts_test: $1 is \"$2\", expected \"$3\"" >&2
        status=1
    fi
}
expect CAPTION "$CAPTION" "Tickwell Source Sample"
expect SYMBOLS_MAX "$SYMBOLS_MAX" 149
expect DEFAULT_SYMBOLS "$DEFAULT_SYMBOLS" "IBM JAVLX"
exit $status
