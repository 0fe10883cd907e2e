#!/usr/bin/env bash
# Runs a command against an X server of its own, on a display number the server picks as free, so that
# tests running side by side never share one. The command sees DISPLAY and the xcb platform.
set -euo pipefail

work=$(mktemp -d)
xvfb_pid=
cleanup() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -nolisten tcp -screen 0 "${QK_XVFB_SCREEN:-1024x768x24}" 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 600); do
    [ -s "$work/display" ] && break
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        cat "$work/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
done
if [ ! -s "$work/display" ]; then
    echo "Xvfb did not start" >&2
    exit 1
fi

export DISPLAY=":$(head -n 1 "$work/display")"
export QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
# No session bus belongs to this display. Left unset, libdbus goes looking for one through the X server and
# leaves a block behind that LeakSanitizer reports.
export DBUS_SESSION_BUS_ADDRESS=disabled:
"$@"
