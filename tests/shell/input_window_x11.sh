#!/usr/bin/env bash
# The built program under a real X server: the input window opened from the study screen with the learner's
# keys, tab-separated text typed into it and saved; the record file on disk then holds the new items, and
# the study screen is back when the input window is left.
# Arguments: the program, the command-line companion.
set -euo pipefail
program=$1
cli=$2

# shellcheck source=../support/x11_common.sh
source "$(dirname "$0")/../support/x11_common.sh"

"$cli" create "$work/me.wrd"
printf '\x00\x00\x00\x00' | dd of="$work/me.cfg" bs=1 conv=notrunc status=none # no startup tip

"$program" "$work/me.wrd" >"$work/program.log" 2>&1 &
pid=$!
main=$(xdotool search --sync --onlyvisible --name '^QK Lexorad$' | head -n 1)
sleep 1

xdotool windowfocus --sync "$main" key --clearmodifiers alt+i
wait_for '[ -n "$(visible "^Input Words$")" ]' || fail "Alt+I opened no input window"
input=$(visible '^Input Words$')
wait_for '[ -z "$(visible "^QK Lexorad$")" ]' || fail "the study screen stayed up"

xdotool windowfocus --sync "$input"
xdotool type --delay 20 "apple"
xdotool key Tab
xdotool type --delay 20 "What is it?"
xdotool key Tab
xdotool type --delay 20 "a fruit"
xdotool key Return
xdotool type --delay 20 "pear"
xdotool key Tab
xdotool type --delay 20 "Green or yellow"
xdotool key Tab
xdotool type --delay 20 "a fruit too"
xdotool key --clearmodifiers alt+s
wait_for '[ "$("$cli" stats "$work/me.wrd" | head -n 1)" = "total: 2" ]' ||
    fail "the record file does not hold the typed items: $("$cli" stats "$work/me.wrd" | head -n 1)"

xdotool key --clearmodifiers alt+x
wait_for '[ -n "$(visible "^QK Lexorad$")" ]' || fail "the study screen did not come back"
"$cli" export "$work/me.wrd" | cut -f 1-3 | sort >"$work/items.txt"
printf 'apple\tWhat is it?\ta fruit\npear\tGreen or yellow\ta fruit too\n' | diff - "$work/items.txt" ||
    fail "the items on disk differ from what was typed"
echo "input window under X: ok"
