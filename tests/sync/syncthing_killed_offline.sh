#!/usr/bin/env bash
# The laptop's program killed while both computers are off line, its answers only in the laptop's journal;
# the desktop answers the same items later. Once Syncthing brings them together and the laptop starts the
# program again, the journal is replayed under the desktop's newer answers: the desktop's answers stand
# on both computers, and both computers count the answers of both.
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

step "a set made on the laptop reaches the desktop; both go off line"
prepare_set laptop 12
syncthing_settle
syncthing_offline

step "the laptop: Remembered four times, then killed"
open_set laptop
answers laptop 4 alt+r
crash laptop
[ -n "$(own_files laptop laptop jnl)" ] || fail "the killed program left no journal of the laptop's"
export_on laptop >"$work/laptop.txt"
[ "$(stages_of "$work/laptop.txt" 1 4)" = 1 ] || fail "the laptop's journal does not hold its answers"

step "the desktop, later: GoodRemembered on the same four items"
open_set desktop
answers desktop 4 alt+g
close_set desktop
export_on desktop | LC_ALL=C sort >"$work/desktop.txt"
[ "$(stages_of "$work/desktop.txt" 1 4)" = 12 ] || fail "the desktop did not answer word01..word04"

step "back on line; the laptop starts the program again and closes it"
syncthing_online
syncthing_settle
open_set laptop
close_set laptop
syncthing_settle

# The desktop's answers came last and stand; the laptop's journal is done with.
for computer in "${computers[@]}"; do
    expect_set "$computer" "$work/desktop.txt"
    [ -z "$(own_files "$computer" laptop jnl)" ] || fail "the laptop's journal is still on the $computer"
    expect_no_conflict_copies "$computer"
    expect_reviews_today "$computer" 8
done
echo "Syncthing, the laptop killed off line: ok"
