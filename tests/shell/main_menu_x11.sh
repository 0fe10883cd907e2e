#!/usr/bin/env bash
# The main menu and the clipboard reader of the built program under a real X server: F10 opens the menu at
# the window's top-left corner wherever the mouse is; Ctrl+L turns reading the clipboard on, and a text
# copied by another program is then spoken (a WAV file appears).
# Arguments: the program, the command-line companion.
set -euo pipefail
program=$1
cli=$2

# shellcheck source=../support/x11_common.sh
source "$(dirname "$0")/../support/x11_common.sh"

# Windows mapped right now whose top-left corner is at the screen's origin, other than the main window.
popups_at_origin() {
    xwininfo -root -children | awk -v main="$1" '$1 ~ /^0x/ && $0 ~ /\+0\+0 *\+0\+0/ && $1 != main' | wc -l
}

"$cli" create "$work/me.wrd"
printf '\x00\x00\x00\x00' | dd of="$work/me.cfg" bs=1 conv=notrunc status=none # no startup tip
printf 'apple\tWhat is it?\ta fruit\n' | "$cli" import "$work/me.wrd" - >/dev/null

"$program" "$work/me.wrd" >"$work/program.log" 2>&1 &
pid=$!
window=$(xdotool search --sync --onlyvisible --name '^QK Lexorad$' | head -n 1)
main_hex=$(printf '0x%x' "$window")
wait_for '[ "$(utterances)" -ge 1 ]' || fail "no welcome text"

xdotool mousemove 700 500
before=$(popups_at_origin "$main_hex")
xdotool windowfocus --sync "$window" key --clearmodifiers F10
wait_for '[ "$(popups_at_origin "$main_hex")" -gt "$before" ]' || fail "F10 opened no menu at the top-left corner"
xdotool key --clearmodifiers Escape
wait_for '[ "$(popups_at_origin "$main_hex")" -eq "$before" ]' || fail "the menu did not close"

# Wait for the welcome text to end, so that every new file below is the clipboard's.
sleep 3
spoken=$(utterances)
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+l
sleep 1
printf 'Copied in another program' | xclip -selection clipboard
wait_for '[ "$(utterances)" -gt "$spoken" ]' || fail "the copied text was not spoken"

# Ctrl+L again turns it off: a further copy speaks nothing.
sleep 3
spoken=$(utterances)
xdotool windowfocus --sync "$window" key --clearmodifiers ctrl+l
sleep 1
printf 'Not to be read' | xclip -selection clipboard
sleep 3
[ "$(utterances)" -eq "$spoken" ] || fail "a copy was spoken with reading turned off"
echo "main menu and clipboard under X: ok"
