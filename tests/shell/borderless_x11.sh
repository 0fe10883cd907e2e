#!/usr/bin/env bash
# "Set No border" pressed again and again in the built program under a real X server, with or without a
# window manager: every borderless state fills the whole screen from its top-left corner, as the start does,
# and every state with a border is the smaller window again.
# Arguments: the program, the command-line companion, and "openbox" to run that window manager.
set -euo pipefail
program=$1
cli=$2
manager=${3:-}

# shellcheck source=../support/x11_common.sh
source "$(dirname "$0")/../support/x11_common.sh"

wm_pid=
stop_manager() {
    if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null || true; fi
    cleanup
}
trap stop_manager EXIT
if [ "$manager" = openbox ]; then
    openbox >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' || fail "openbox did not start"
fi

"$cli" create "$work/me.wrd"
printf '\x00\x00\x00\x00' | dd of="$work/me.cfg" bs=1 conv=notrunc status=none # no startup tip

"$program" "$work/me.wrd" >"$work/program.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^QK Lexorad$' | head -n 1)
screen=$(xdotool getdisplaygeometry | tr ' ' x)

# Where the window's client area is on the screen and how large it is, as "X,Y WxH".
placed() {
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window")"
    echo "$X,$Y ${WIDTH}x$HEIGHT"
}

whole_screen="0,0 $screen"
wait_for '[ "$(placed)" = "$whole_screen" ]' || fail "the start is not borderless over the screen: $(placed)"
for press in 1 2 3 4 5; do
    # A window manager may still be mapping the window anew after its border changed, and a window that is
    # not mapped refuses the focus.
    wait_for 'xdotool windowfocus --sync "$window" 2>/dev/null' || fail "press $press ($manager): no focus"
    # The menu by F10, its Settings submenu by its access key, then "Set No border", seventh in it.
    xdotool key --clearmodifiers F10 t Down Down Down Down Down Down Return
    if [ $((press % 2)) -eq 0 ]; then
        wait_for '[ "$(placed)" = "$whole_screen" ]' ||
            fail "press $press ($manager): borderless at $(placed), not over the screen $screen"
    else
        wait_for '[ "$(placed | cut -d" " -f2)" = 798x570 ]' ||
            fail "press $press ($manager): a border but $(placed)"
    fi
done
echo "Set No border under X${manager:+ with $manager}: ok"
