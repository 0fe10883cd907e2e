#!/usr/bin/env bash
# The installed program started with a damaged record file, as after a failing disk or a copy cut short:
# the learner is told before the study screen appears, the answer keys and Save do nothing, and after the
# program has closed the file is byte for byte what it was, so nothing more of it is lost.
# Arguments: cmake, the build folder, the program folder relative to the install prefix, the artefacts folder.
# Conditions for wait_for are single-quoted on purpose: it expands them each time it polls.
# shellcheck disable=SC2016
set -euo pipefail
cmake=$1
build=$2
program_dir=$3
artifacts=$4

work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/e2e_common.sh
source "$here/e2e_common.sh"
trap cleanup EXIT
mkdir -p "$artifacts"

install_build "$cmake" "$build" "$program_dir"
isolate_session

set="$work/My Words/english.wrd"
mkdir -p "$work/My Words"
"$cli" create "$set" >/dev/null
printf 'apple\tA round fruit\t苹果\n' | "$cli" import "$set" - >/dev/null
[ "$(stat_of "$set" total)" = 1 ] || fail "the set was not prepared"
# The count at the start of the file claims five items where one is stored.
printf '\x05' | dd of="$set" bs=1 conv=notrunc status=none
cp "$set" "$work/damaged.copy"
for file in stg cfg; do cp "${set%.wrd}.$file" "$work/damaged.$file.copy"; done

step "start with the damaged record file"
start_program "$work/speech" "$set"
wait_for '[ -n "$(windows)" ]' || fail "the program showed no window"
first=$(windows | head -n 1)
[ -z "$(main_window)" ] || fail "the study screen came up before the message"
is_full_screen "$first" && fail "the first window is the study screen"
screenshot 8-damaged-record-message
text=$(message_text "$first")
echo "$text" | tr '\r\n' '  ' | grep -Eq 'open one of two data files' || fail "the message reads '$text'"
first_title=$(window_name "$first")
keys "$first" Return
wait_gone "$first" "the message about the damaged file"

step "the study screen without a set: answers and Save leave the file alone"
wait_main
# With no set open the study screen says so once it is up (the startup tip may come first).
while :; do
    box=$(wait_window '^QK Lexorad$' "the message that no study set is open")
    text=$(message_text "$box")
    keys "$box" Return
    wait_gone "$box" "a message at the start"
    echo "$text" | grep -q 'Easy start up' || break
done
echo "$text" | tr '\r\n' '  ' | grep -Eq 'open an old user data file or create a new one' ||
    fail "the message at the start reads '$text'"
keys "$main" alt+r alt+f alt+a
open_popup "$main" F10
popup_keys x
wait_exit "Exit from the menu"
cmp "$set" "$work/damaged.copy" || fail "the damaged record file was changed"
for file in stg cfg; do
    cmp "${set%.wrd}.$file" "$work/damaged.$file.copy" || fail "the .$file file of the damaged set was changed"
done
# Every message of the program carries its title, this first one included.
[ "$first_title" = "QK Lexorad" ] || fail "the message about the damaged file is titled '$first_title'"
echo "damaged record file: ok"
