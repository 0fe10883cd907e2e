#!/usr/bin/env bash
# Which platform the program joins in a Wayland session that offers X11 beside it (run by with-weston.sh): an
# X11 client unless the learner chose Wayland, and a Wayland client where no X11 is offered. Told by what the
# program does: its window on the X server, carrying its process id, or its window made through the Wayland
# protocol, as the program's own log of its Wayland requests (WAYLAND_DEBUG) shows.
# Arguments: the program, the command-line companion.
# Conditions for wait_for are single-quoted on purpose: it expands them each time it polls.
# shellcheck disable=SC2016
set -euo pipefail
program=$1
cli=$2

# shellcheck source=../support/x11_common.sh
source "$(dirname "$0")/../support/x11_common.sh"
export XDG_CONFIG_HOME="$work/config"
x11_display=$DISPLAY

"$cli" create "$work/me.wrd" >/dev/null
printf '\x00\x00\x00\x00' | dd of="$work/me.cfg" bs=1 conv=notrunc status=none # no startup tip

# The program's main window on the X server, found by its title and the process id it carries.
x11_window() { DISPLAY=$x11_display xdotool search --all --onlyvisible --pid "$pid" --name '^QK Lexorad$' 2>/dev/null; }
# The program's requests that make its main window a Wayland one.
wayland_window() { grep -q 'xdg_toplevel@[0-9]*\.set_title("QK Lexorad")' "$log"; }

# Each case: its name, the platform chosen in the environment ("unset", or the value, which may be empty),
# whether X11 is offered (yes, no, or a display where no X server answers), the client the program must be,
# and Qt's options on the command line.
cases=(
    "no choice|unset|yes|x11"
    "an empty choice||yes|x11"
    "Wayland chosen|wayland|yes|wayland"
    "Wayland chosen on the command line|unset|yes|wayland|-platform wayland"
    "no X11 offered|unset|no|wayland"
    "X11 offered but not answering|unset|silent|wayland"
)
silent_display=:4093
[ ! -e /tmp/.X11-unix/X4093 ] || fail "an X server runs on $silent_display"
for c in "${cases[@]}"; do
    IFS='|' read -r name choice offered expected options <<<"$c"
    read -ra qt_options <<<"$options"
    log="$work/$expected-${name// /-}.log"
    # env takes the variables to remove before those to set.
    environment=(-u QT_QPA_PLATFORM)
    case $offered in
    no) environment+=(-u DISPLAY) ;;
    silent) environment+=(DISPLAY="$silent_display") ;;
    esac
    [ "$choice" = unset ] || environment+=(QT_QPA_PLATFORM="$choice")
    environment+=(WAYLAND_DEBUG=client)

    env "${environment[@]}" "$program" "${qt_options[@]}" "$work/me.wrd" >"$log" 2>&1 &
    pid=$!
    if [ "$expected" = x11 ]; then
        wait_for '[ -n "$(x11_window)" ]' || fail "$name: no X11 window of the program"
        ! grep -q ' -> wl_' "$log" || fail "$name: the program spoke Wayland: $(grep -m 3 ' -> wl_' "$log")"
    else
        wait_for 'wayland_window' || fail "$name: no Wayland window of the program"
        [ -z "$(x11_window)" ] || fail "$name: the program has a window on the X server"
    fi
    kill -0 "$pid" 2>/dev/null || fail "$name: the program ended: $(tail -n 5 "$log")"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    pid=
    echo "$name: $expected client"
done
echo "platform under Wayland: ok"
