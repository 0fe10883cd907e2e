#!/usr/bin/env bash
# The built program read by a screen reader's means: a session bus and the accessibility bus of Debian's
# at-spi2-core under a private X server, the program with Qt's accessibility bridge on, and a reader
# written with pyatspi that walks the tree and answers three items with Alt+R.
# Arguments: the program, the command-line companion.
set -euo pipefail
program=$1
cli=$2

# shellcheck source=../support/x11_common.sh
source "$(dirname "$0")/../support/x11_common.sh"

"$cli" create "$work/me.wrd"
printf '%s\n' $'apple\tA round fruit\tpomme\t2020-01-01 00:00:01\t3' \
    $'banana\tA long yellow fruit\tbanane\t2020-01-01 00:00:02\t3' \
    $'cherry\tA small red fruit\tcerise\t2020-01-01 00:00:03\t3' \
    $'date\tThe fruit of a palm\tdatte\t2020-01-01 00:00:04\t3' | "$cli" import "$work/me.wrd" - >/dev/null

# A session bus of the test's own, and the accessibility bus that at-spi-bus-launcher starts on it.
dbus-daemon --session --fork --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid"
DBUS_SESSION_BUS_ADDRESS=$(cat "$work/bus")
export DBUS_SESSION_BUS_ADDRESS
bus=$(cat "$work/bus.pid")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
launcher=$!
trap 'kill "$launcher" "$bus" 2>/dev/null || true; cleanup' EXIT
wait_for 'dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1' ||
    fail "the accessibility bus did not start: $(cat "$work/at-spi.log")"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 "$program" "$work/me.wrd" >"$work/program.log" 2>&1 &
pid=$!
# The startup tip of a new set comes over the main window; Return closes it. The main window is the wider.
wait_for '[ "$(xdotool search --onlyvisible --name "^QK Lexorad\$" | wc -l)" -ge 2 ]' ||
    fail "no main window and startup tip: $(cat "$work/program.log")"
widest() {
    for w in $(xdotool search --onlyvisible --name '^QK Lexorad$'); do
        echo "$(xdotool getwindowgeometry --shell "$w" | sed -n 's/^WIDTH=//p') $w"
    done | sort -n | tail -n "$1" | head -n 1 | cut -d' ' -f2
}
window=$(widest 1)
tip=$(widest 2)
xdotool windowfocus --sync "$tip" key --clearmodifiers Return
wait_for '[ "$(xdotool search --onlyvisible --name "^QK Lexorad\$" | wc -l)" -eq 1 ]' || fail "the startup tip stays"
sleep 1

# Debian's own Python, which has pyatspi, whatever python3 comes first on the PATH.
/usr/bin/python3 "$(dirname "$0")/screen_reader_atspi.py" "$window" "A long yellow fruit" "A small red fruit" \
    "The fruit of a palm" || fail "the reader's walk failed ($(cat "$work/program.log"))"
