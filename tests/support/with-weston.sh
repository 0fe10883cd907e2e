#!/usr/bin/env bash
# Runs a command in a Wayland session of its own that offers X11 beside it, as the desktops of today do: a
# headless weston with XWayland, its socket in a runtime folder of its own and its X display one that weston
# picks as free. The command sees WAYLAND_DISPLAY, DISPLAY and XDG_RUNTIME_DIR, and no platform chosen.
set -euo pipefail

work=$(mktemp -d)
weston_pid=
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# Wayland wants the runtime folder private to its user.
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 0700 "$XDG_RUNTIME_DIR"
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
# The kiosk shell starts no panel or on-screen keyboard of its own, so the programs of the session are the
# command's alone.
weston --backend=headless-backend.so --shell=kiosk-shell.so --xwayland --no-config --socket=wayland-qk \
    --log="$work/weston.log" >"$work/weston.out" 2>&1 &
weston_pid=$!

# XWayland is started at the first X11 connection; weston names its display as soon as it listens.
display=
for _ in $(seq 1 300); do
    display=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log" 2>/dev/null || true)
    [ -n "$display" ] && [ -S "$XDG_RUNTIME_DIR/wayland-qk" ] && break
    if ! kill -0 "$weston_pid" 2>/dev/null; then
        cat "$work/weston.log" "$work/weston.out" >&2
        exit 1
    fi
    sleep 0.1
done
if [ -z "$display" ]; then
    echo "weston did not start with XWayland" >&2
    cat "$work/weston.log" >&2
    exit 1
fi

export WAYLAND_DISPLAY=wayland-qk DISPLAY="$display"
# No session bus belongs to this session (see with-xvfb.sh).
export DBUS_SESSION_BUS_ADDRESS=disabled:
"$@"
