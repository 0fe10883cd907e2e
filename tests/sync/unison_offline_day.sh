#!/usr/bin/env bash
# A day of study on a laptop and a desktop kept equal by Unison, run by hand in batch mode as a learner does
# once the two meet. A plain run skips the record file, which both changed, so each computer keeps a set of
# its own. The learner then lets the newer file win and keeps the other as a copy (-prefer newer
# -copyonconflict, which the Unison manual gives for settling conflicts safely); the next start of the
# program on the laptop merges that copy, and one more run brings the merged set to the desktop, so that
# both hold every item and every answer, each item as it was changed last, with no copy left.
# Arguments: cmake, the build folder, the program folder relative to the install prefix, the artefacts folder.
set -euo pipefail
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/sync/two_computers.sh
source "$here/two_computers.sh"
# shellcheck source=tests/sync/unison_common.sh
source "$here/unison_common.sh"
# shellcheck source=tests/sync/offline_sessions.sh
source "$here/offline_sessions.sh"
trap cleanup EXIT
begin_two_computers "$@"

step "a set made on the laptop reaches the desktop"
prepare_set laptop "$day_items"
unison_run
[ "$(folder_digest laptop)" = "$(folder_digest desktop)" ] || fail "the first unison run did not copy the set"

offline_day

step "a plain run: the record file changed on both sides is skipped, the histories cross"
for computer in "${computers[@]}"; do cp "$(set_on "$computer")" "$work/$computer.wrd"; done
unison_run
[ "$unison_status" = 1 ] || fail "unison skipped nothing (status $unison_status)"
grep -q "skipped: $set_name.wrd" "$work/unison.log" || fail "unison did not name the record file as skipped"
for computer in "${computers[@]}"; do
    cmp -s "$(set_on "$computer")" "$work/$computer.wrd" || fail "the skipped record file changed on the $computer"
    for folder in "${computers[@]}"; do
        [ -n "$(own_files "$folder" "$computer" log)" ] || fail "the $computer's history is not on the $folder"
    done
done

step "the newer record file wins, the laptop's is kept as a copy"
unison_run -prefer newer -copyonconflict
[ "$unison_status" = 0 ] || fail "unison -prefer newer left conflicts (status $unison_status)"
cmp -s "$(set_on laptop)" "$(set_on desktop)" || fail "the record files still differ"
[ -n "$(conflict_copies_on laptop)" ] || fail "unison kept no copy of the laptop's record file"

step "the laptop opens the set, merges the copy and closes; unison brings the result to the desktop"
open_set laptop
close_set laptop
unison_run
[ "$(folder_digest laptop)" = "$(folder_digest desktop)" ] ||
    fail "unison left the folders different: $(diff <(folder_digest laptop) <(folder_digest desktop))"

check_day_kept
echo "Unison, a day off line: ok"
