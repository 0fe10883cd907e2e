#!/usr/bin/env bash
# What the two-computer scenarios take for granted, shown with plain files and no program: the laptop and
# the desktop differ in host name, machine id and display; Syncthing carries a file across, and a file both
# computers changed while off line ends as the newer one with the older kept beside it as a conflict copy on
# both; a plain Unison run skips such a file, and -prefer newer -copyonconflict keeps the overwritten one as
# "NAME (conflict_on_DATE).EXT" on its side. If one of these stops holding, the scenarios' failures say
# nothing about the program.
# Arguments: cmake, the build folder, the program folder relative to the install prefix, the artefacts folder.
set -euo pipefail
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/sync/two_computers.sh
source "$here/two_computers.sh"
# shellcheck source=tests/sync/syncthing_common.sh
source "$here/syncthing_common.sh"
# shellcheck source=tests/sync/unison_common.sh
source "$here/unison_common.sh"
trap cleanup EXIT
begin_two_computers "$@"

step "two computers"
for computer in "${computers[@]}"; do
    [ "$(on "$computer" hostname)" = "$computer" ] || fail "the $computer is called $(on "$computer" hostname)"
done
[ "$(on laptop cat /etc/machine-id)" != "$(on desktop cat /etc/machine-id)" ] || fail "the computers share a machine id"
[ "$(on laptop cat /etc/machine-id)" != "$(cat /etc/machine-id)" ] || fail "the laptop has this machine's id"
[ "$(on desktop printenv HOME)" = "$(home_of desktop)" ] || fail "the desktop has no home of its own"

laptop_file="$(folder_of laptop)/notes.txt"
desktop_file="$(folder_of desktop)/notes.txt"
touch_at() { touch -d "$2" "$1"; }

step "Syncthing: a file crosses; changed on both off line, the older is kept as a conflict copy on both"
syncthing_up
echo first >"$laptop_file"
syncthing_settle
syncthing_offline
echo laptop >"$laptop_file"
touch_at "$laptop_file" '1 minute ago'
echo desktop >"$desktop_file"
syncthing_online
syncthing_settle
for computer in "${computers[@]}"; do
    [ "$(cat "$(folder_of "$computer")/notes.txt")" = desktop ] || fail "the newer file did not win on the $computer"
    copy=$(compgen -G "$(folder_of "$computer")/notes.sync-conflict-[0-9]*-[0-9]*-???????.txt") ||
        fail "no conflict copy on the $computer: $(ls "$(folder_of "$computer")")"
    [ "$(cat "$copy")" = laptop ] || fail "the conflict copy on the $computer holds $(cat "$copy")"
done
rm -f "$(folder_of laptop)"/notes*
syncthing_settle
syncthing_down

step "Unison: a file changed on both is skipped, then the newer wins with a copy of the other"
rm -rf "$(folder_of laptop)/.stfolder" "$(folder_of desktop)/.stfolder"
echo first >"$laptop_file"
unison_run
[ "$(cat "$desktop_file")" = first ] || fail "unison did not copy the file"
echo laptop >"$laptop_file"
touch_at "$laptop_file" '1 minute ago'
echo desktop >"$desktop_file"
unison_run
[ "$unison_status" = 1 ] || fail "a plain unison run skipped nothing (status $unison_status)"
[ "$(cat "$laptop_file")" = laptop ] || fail "a plain unison run overwrote a file changed on both sides"
unison_run -prefer newer -copyonconflict
[ "$(cat "$laptop_file")" = desktop ] || fail "the newer file did not win"
copy=$(compgen -G "$(folder_of laptop)/notes (conflict_on_[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]).txt") ||
    fail "unison kept no copy: $(ls "$(folder_of laptop)")"
[ "$(cat "$copy")" = laptop ] || fail "unison's copy holds $(cat "$copy")"
echo "synchronisers: ok"
