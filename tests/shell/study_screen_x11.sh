#!/usr/bin/env bash
# The built program under a real X server: started with a file set, answered with the learner's keys, closed
# through its menu; then the files on disk are checked. Leaves a screenshot of the study screen behind.
# Arguments: the program, the command-line companion, the folder for the screenshot.
set -euo pipefail
program=$1
cli=$2
artifacts=$3

# shellcheck source=../support/x11_common.sh
source "$(dirname "$0")/../support/x11_common.sh"

mkdir -p "$artifacts"
"$cli" create "$work/me.wrd"
printf 'apple\tWhat is it?\ta fruit\t\t3\nbanana\tA yellow fruit\t香蕉\t\t3\ncherry\tSmall and red\t樱桃\t\t3\n' |
    "$cli" import "$work/me.wrd" - >/dev/null

"$program" "$work/me.wrd" >"$work/program.log" 2>&1 &
pid=$!

window=$(xdotool search --sync --onlyvisible --name '^QK Lexorad$' | head -n 1)
[ -n "$window" ] || fail "no main window"
geometry=$(xdotool getwindowgeometry "$window")
echo "$geometry" | grep -q "Geometry: 1280x1024" || fail "not over the whole screen: $geometry"

# The startup tip of a new file set comes first; Return closes it.
tip=$(xdotool search --sync --onlyvisible --name '^QK Lexorad$' | grep -v "^$window\$" | head -n 1 || true)
[ -n "$tip" ] || fail "no startup tip"
xdotool windowfocus --sync "$tip" key --clearmodifiers Return
sleep 1

# Forgot on the front item through its access key: it leaves stage 3 for stage 0.
xdotool windowfocus --sync "$window" key --clearmodifiers alt+f
sleep 1
import -window root "$artifacts/study-screen-1280x1024.png"

# The main menu with F10, then its Exit item by its access key: the window saves and closes.
xdotool key --clearmodifiers F10
sleep 1
xdotool key --clearmodifiers x
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$pid" 2>/dev/null && fail "the program did not close"
wait "$pid" || fail "exit status $? ($(cat "$work/program.log"))"
pid=

stats=$("$cli" stats "$work/me.wrd")
echo "$stats" | grep -qx "total: 3" || fail "total: $stats"
echo "$stats" | grep -qx "stage0: 1" || fail "the Forgot answer is not on disk: $stats"
echo "$stats" | grep -qx "stage3: 2" || fail "stage 3: $stats"
# The tip has been shown, so the saved settings file has its flag cleared.
[ "$(head -c 4 "$work/me.cfg" | od -An -tu4 | tr -d ' ')" = 0 ] || fail "startup tip flag still set"
[ -s "$QKLEXORAD_SPEECH_DIR/000001.wav" ] || fail "the welcome text was not spoken"
echo "study screen under X: ok"
