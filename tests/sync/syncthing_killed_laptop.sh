#!/usr/bin/env bash
# The laptop's program killed with the set open while Syncthing keeps both computers equal: its lock,
# journal and history reach the desktop, where neither the companion's import nor the program is refused
# the set, and both write it. When the laptop starts the program again, both computers hold the laptop's
# answers, the imported items and the desktop's answers, each item as it was changed last.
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

step "a set made on the laptop reaches the desktop"
prepare_set laptop 12
syncthing_settle

step "the laptop: Remembered three times, then killed"
open_set laptop
answers laptop 3 alt+r
crash laptop
export_on laptop >"$work/laptop.txt"
[ "$(stages_of "$work/laptop.txt" 1 3)" = 1 ] || fail "the laptop's journal does not hold its answers"
syncthing_settle
for kind in lock jnl log; do
    [ -n "$(own_files desktop laptop "$kind")" ] || fail "the laptop's $kind file did not reach the desktop"
done

step "the desktop imports two items with the companion"
printf 'new1\tnew question 1\tnew answer 1\nnew2\tnew question 2\tnew answer 2\n' >"$work/new.txt"
imported=$(on desktop "$cli" import "$(set_on desktop)" "$work/new.txt" 2>&1) ||
    fail "the companion on the desktop was refused the set: $imported"
[ "$imported" = 2 ] || fail "the companion on the desktop imported '$imported'"

step "the desktop opens the set in the program: GoodRemembered twice, then closed"
open_set desktop
answers desktop 2 alt+g
close_set desktop
export_on desktop | LC_ALL=C sort >"$work/desktop.txt"
[ "$(grep -c '^new[12]'$'\t' "$work/desktop.txt")" = 2 ] || fail "the desktop's record file lost the imported items"
[ "$(awk -F '\t' '$5 == 12' "$work/desktop.txt" | wc -l)" = 2 ] ||
    fail "the desktop's record file does not hold its two answers: $(stages_in "$work/desktop.txt")"
syncthing_settle

step "the laptop starts the program again and closes it"
open_set laptop
close_set laptop
syncthing_settle

# The desktop's answers came last; the laptop's on other items stand.
awk -F '\t' 'NR == FNR { if ($1 ~ /^word0[1-3]$/) laptop[$1] = $0; next }
    ($1 in laptop) && $5 != 12 { print laptop[$1]; next } { print }' "$work/laptop.txt" "$work/desktop.txt" |
    LC_ALL=C sort >"$work/expected.txt"
[ "$(wc -l <"$work/expected.txt")" = 14 ] || fail "the expected set is not whole: $(cat "$work/expected.txt")"
for computer in "${computers[@]}"; do
    expect_set "$computer" "$work/expected.txt"
    expect_no_conflict_copies "$computer"
    expect_reviews_today "$computer" 5
done
echo "Syncthing, the laptop killed: ok"
