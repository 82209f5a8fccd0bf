# wine_display.sh -- what tools/wine-run and tools/demo, which source it,
# both make of a display: the virtual screen, and the dots per inch a Wine
# prefix can be made at.  Not a command.

# The virtual display: room for the dialog at any size the tests and the
# demo give it (192 DPI and more).
WINE_SCREEN=1280x1024x24

# Is $1 a number of dots per inch (Windows' LogPixels) a prefix can be made
# at: 1 to 999, written without a leading zero?
is_wine_dpi() {
    case $1 in
        [1-9]|[1-9][0-9]|[1-9][0-9][0-9]) return 0 ;;
        *) return 1 ;;
    esac
}
