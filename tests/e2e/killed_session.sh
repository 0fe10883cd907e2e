#!/usr/bin/env bash
# The installed program killed with SIGKILL in the middle of a study session, as by a crash, a power cut or
# the out-of-memory killer: every answer the learner saw taken is in the journal beside the set, the next
# start takes over the dead program's lock and shows the set with those answers, and a normal close writes
# them into the record file and removes the journal.
# Arguments: cmake, the build folder, the program folder relative to the install prefix, the artefacts folder,
# and "openbox" to run the session under that window manager instead of none.
# Conditions for wait_for are single-quoted on purpose: it expands them each time it polls.
# shellcheck disable=SC2016
set -euo pipefail
cmake=$1
build=$2
program_dir=$3
artifacts=$4
window_manager=${5:-}

work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_common.sh
source "$here/e2e_common.sh"
wm_pid=
stop_window_manager() {
    if [ -n "$wm_pid" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
}
trap 'stop_window_manager; cleanup' EXIT
mkdir -p "$artifacts"
shot=killed-session${window_manager:+-$window_manager}

install_build "$cmake" "$build" "$program_dir"
isolate_session

if [ "$window_manager" = openbox ]; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    wm_pid=$!
    # A window manager announces itself on the root window once it manages the screen.
    wait_for 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"' ||
        fail "openbox did not start: $(cat "$work/openbox.log")"
fi

set_folder="$work/My Words"
mkdir -p "$set_folder"
set="$set_folder/english.wrd"
# This computer's own journal and lock: english.<computer>.jnl and .lock.
journal_pattern="$set_folder/english.*.jnl"
lock_pattern="$set_folder/english.*.lock"
journal() { compgen -G "$journal_pattern" || true; }
lock() { compgen -G "$lock_pattern" || true; }
"$cli" create "$set" >/dev/null
for i in $(seq -w 1 36); do printf 'word%s\tquestion %s\tanswer %s\n' "$i" "$i" "$i"; done >"$work/words.txt"
[ "$("$cli" import "$set" "$work/words.txt")" = 36 ] || fail "the set was not prepared"
[ "$(stat_of "$set" due)" = 36 ] || fail "the imported items are not all due"
mapfile -t word < <(export_of "$set" | cut -f 1)
export_of "$set" >"$work/before.txt"
next_time_of() { awk -F '\t' -v s="$1" '$1 == s { print $4 }' "$2"; }

# The review order the answers below leave: the items answered Forgot after every untouched item of stage 0
# (their next time is later), then those answered Remembered at stage 1, then the one answered
# GoodRemembered at the last stage.
{
    printf '%s 0\n' "${word[@]:6}"
    printf '%s 0\n' "${word[1]}" "${word[4]}"
    printf '%s 1\n' "${word[0]}" "${word[2]}" "${word[5]}"
    printf '%s 12\n' "${word[3]}"
} >"$work/expected.txt"
order_and_stages() { export_of "$set" | awk -F '\t' '{ print $1, $5 }'; }

# A set made by the companion asks for the tip until the window saves the set, which the killed session
# never did.
dismiss_start_tip() {
    # Its first line is left out: under a window manager, xdotool places the selection's start a frame's
    # title lower.
    expect_message 'Input content: F10 key' "the startup tip"
    wait_main
}

step "a study session: Remembered, Forgot, Remembered, GoodRemembered, Forgot, Remembered"
start_program "$work/speech-1" "$set"
wait_main
dismiss_start_tip
first_pid=$pid
keys "$main" alt+r alt+f alt+r alt+g
box=$(wait_window '^Confirmation' "the confirmation of GoodRemembered")
keys "$box" alt+y
wait_gone "$box" "the confirmation of GoodRemembered"
keys "$main" alt+f alt+r alt+g
# The program handles its keys in order: once this confirmation is up, every answer before it has been
# taken and, the journal being synced before the next item shows, is on disk.
box=$(wait_window '^Confirmation' "the second confirmation of GoodRemembered")
keys "$box" Return # No: this item stays as it is
wait_gone "$box" "the second confirmation of GoodRemembered"
screenshot "$shot-before-kill"
[ "$(head -n 1 "$(lock)")" = "$first_pid" ] || fail "the set's lock does not name the program: $(lock)"

step "killed with SIGKILL"
kill -KILL "$pid"
wait "$pid" 2>/dev/null || true
pid=
[ -s "$(journal)" ] || fail "no journal beside the set after the kill"
[ -n "$(lock)" ] || fail "the killed program's lock file is gone; the start below would prove nothing"
diff "$work/expected.txt" <(order_and_stages) >"$work/order.diff" ||
    fail "after the kill the set reads (expected | found): $(cat "$work/order.diff")"
for forgot in "${word[1]}" "${word[4]}"; do
    [ "$(next_time_of "$forgot" <(export_of "$set"))" != "$(next_time_of "$forgot" "$work/before.txt")" ] ||
        fail "Forgot did not give $forgot a new next time"
done
export_of "$set" >"$work/after-kill.txt"

step "started again over the dead program's lock"
start_program "$work/speech-2" "$set"
expect_message 'brought back from its journal' "the answers brought back from the journal"
wait_main
dismiss_start_tip
# A busy set would have been refused with a message and left the study screen without a set.
[ "$(head -n 1 "$(lock)")" = "$pid" ] || fail "the restarted program does not hold the set: $(lock)"
screenshot "$shot-restarted"
cmp -s <(export_of "$set") "$work/after-kill.txt" || fail "the restarted program changed the answers"

step "closed normally: the answers are in the record file, the journal is gone"
open_popup "$main" F10
popup_keys x
wait_exit "Exit from the menu"
[ -z "$(journal)" ] || fail "the journal is still there after a normal close"
[ -z "$(lock)" ] || fail "the lock is still there after a normal close"
cmp -s <(export_of "$set") "$work/after-kill.txt" ||
    fail "the record file does not hold the answers: $(diff "$work/after-kill.txt" <(export_of "$set"))"
[ "$(stat_of "$set" stage0)|$(stat_of "$set" stage1)|$(stat_of "$set" stage12)" = "32|3|1" ] ||
    fail "stage counts after the close: $("$cli" stats "$set" | tr '\n' ' ')"
echo "killed session${window_manager:+ under $window_manager}: ok"
