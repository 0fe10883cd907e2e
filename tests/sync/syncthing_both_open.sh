#!/usr/bin/env bash
# The set open on the laptop and the desktop at once while Syncthing keeps them equal. Each Save brings in
# what the other computer saved, so that each study screen goes on with items the other has not answered;
# once both windows are closed, both computers hold every answer of both.
# Arguments: cmake, the build folder, the program folder relative to the install prefix, the artefacts folder.
set -euo pipefail
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/sync/two_computers.sh
source "$here/two_computers.sh"
# shellcheck source=tests/sync/syncthing_common.sh
source "$here/syncthing_common.sh"
trap cleanup EXIT
begin_two_computers "$@"
syncthing_up

step "a set made on the laptop reaches the desktop; both open it"
prepare_set laptop 12
syncthing_settle
open_set laptop
open_set desktop

step "the laptop: Remembered four times, saved"
answers laptop 4 alt+r
save_set laptop
syncthing_settle

step "the desktop saves, goes on after the laptop's items: GoodRemembered four times, then closed"
press_save desktop
wait_front desktop word05
answers desktop 4 alt+g
close_set desktop
syncthing_settle

step "the laptop saves, goes on after the desktop's items: Remembered three times, then closed"
press_save laptop
wait_front laptop word09
answers laptop 3 alt+r
close_set laptop
syncthing_settle

for computer in "${computers[@]}"; do
    export_on "$computer" >"$work/$computer.txt"
    for range in "1 4 1" "5 8 12" "9 11 1" "12 12 0"; do
        read -r first last stage <<<"$range"
        [ "$(stages_of "$work/$computer.txt" "$first" "$last")" = "$stage" ] ||
            fail "on the $computer, word$first..word$last are not at stage $stage: $(stages_in "$work/$computer.txt")"
    done
    expect_no_conflict_copies "$computer"
    expect_reviews_today "$computer" 11
done
cmp -s "$work/laptop.txt" "$work/desktop.txt" ||
    fail "the computers hold different sets: $(diff "$work/laptop.txt" "$work/desktop.txt")"
echo "Syncthing, the set open on both: ok"
