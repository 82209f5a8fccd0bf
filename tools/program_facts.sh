# program_facts.sh -- what tools/demo, which sources it, needs to know of
# the program: asked of press_get_quotes --facts, which prints them from
# the program's own headers (resource.h, symbol_list.h), so that nothing
# here reads the sources.  tests/e2e/program_facts_test.sh runs the same
# reading.  Not a command.

# read_program_facts PRESS_EXE runs PRESS_EXE --facts under tools/wine-run
# (in the prefix TICKWELL_WINEPREFIX names, or the build's) and sets
# CAPTION (the dialog's caption), SYMBOLS_MAX (how many characters the
# symbols box takes) and DEFAULT_SYMBOLS (what it holds at first).  Returns
# 1, saying why on stderr, when press_get_quotes fails or leaves one out.
read_program_facts() {
    local wine_run facts name value
    wine_run=$(dirname "$(realpath "${BASH_SOURCE[0]}")")/wine-run
    CAPTION="" SYMBOLS_MAX="" DEFAULT_SYMBOLS=""
    facts=$("$wine_run" "$1" --facts | tr -d '\r') || {
        echo "read_program_facts: $1 --facts failed (status $?)" >&2
        return 1
    }
    while IFS=$'\t' read -r name value; do
        case $name in
            caption) CAPTION=$value ;;
            symbols-max) SYMBOLS_MAX=$value ;;
            default-symbols) DEFAULT_SYMBOLS=$value ;;
        esac
    done <<< "$facts"
    if [ -z "$CAPTION" ] || ! [[ $SYMBOLS_MAX =~ ^[1-9][0-9]*$ ]] || [ -z "$DEFAULT_SYMBOLS" ]; then
        echo "read_program_facts: $1 --facts gave no caption, box limit or default symbols:" >&2
        printf '%s\n' "$facts" >&2
        return 1
    fi
}
