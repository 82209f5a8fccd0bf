# wine_display.sh -- what tools/wine-run and tools/demo, which source it,
# both make of a display: the virtual screen, started on a display number
# of its own, and the dots per inch a Wine prefix can be made at.  Not a
# command.

# The virtual display: room for the dialog at any size the tests and the
# demo give it (192 DPI and more).
WINE_SCREEN=1280x1024x24
DISPLAY_WAIT_SECONDS=10   # for Xvfb to bring its display up, with several starting at once

# The Xauthority entry's fields as xauth's nmerge reads them, each a length
# and hex bytes: the family ffff (any address) with no address and no
# display number, so that it matches whichever display Xvfb takes; the
# protocol "MIT-MAGIC-COOKIE-1" (18 bytes); a cookie of 16 bytes follows.
COOKIE_FOR_ANY_DISPLAY="ffff 0000  0000  0012 4d49542d4d414749432d434f4f4b49452d31 0010"

# start_display AUTHORITY LOG WATCH...
# Starts a virtual display and prints its name (":N") once it takes
# clients.  Xvfb picks the number itself and holds it (its lock and socket)
# before it says which (-displayfd), so displays started at once never
# share one.  The display lets in only the holders of AUTHORITY, made anew
# with a random cookie; its number is not known before Xvfb starts, so the
# cookie is for any display, and only this display's clients are given the
# file.  WATCH runs beside the display, which ends when WATCH returns.
# Both leave the caller's session (a Ctrl-C or CTest's end of a test does
# not reach them) and its output (which CTest waits on); their output, and
# what went wrong when no display is printed, go to LOG.  Returns 1 when
# the display did not come up within DISPLAY_WAIT_SECONDS.
start_display() {
    local authority=$1 log=$2 number=""
    shift 2
    : >"$authority"   # xauth then makes its entries without a warning
    echo "$COOKIE_FOR_ANY_DISPLAY $(mcookie)" | xauth -q -f "$authority" nmerge - >>"$log" 2>&1 || return 1
    IFS= read -r -t "$DISPLAY_WAIT_SECONDS" number < <(
        exec setsid bash -c '
            authority=$1 screen=$2 log=$3
            shift 3
            Xvfb -displayfd 3 -auth "$authority" -screen 0 "$screen" -nolisten tcp 3>&1 >>"$log" 2>&1 &
            xvfb=$!
            exec >>"$log"
            "$@"
            kill "$xvfb"
            wait "$xvfb"' display-of "$authority" "$WINE_SCREEN" "$log" "$@" \
            </dev/null 2>>"$log" 9>&-
    ) || true
    [ -n "$number" ] || return 1
    echo ":$number"
}

# Is $1 a number of dots per inch (Windows' LogPixels) a prefix can be made
# at: 1 to 999, written without a leading zero?
is_wine_dpi() {
    case $1 in
        [1-9]|[1-9][0-9]|[1-9][0-9][0-9]) return 0 ;;
        *) return 1 ;;
    esac
}
