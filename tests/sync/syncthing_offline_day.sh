#!/usr/bin/env bash
# A day of study on a laptop and a desktop kept equal by Syncthing, both off line all day: once they meet,
# Syncthing keeps the older record file as a conflict copy, and the next start of the program on the laptop
# merges it, so that both computers hold every item and every answer, each item as it was changed last,
# with no conflict copy left and every answer of both computers counted.
# Arguments: cmake, the build folder, the program folder relative to the install prefix, the artefacts folder.
set -euo pipefail
work=$(mktemp -d)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/sync/two_computers.sh
source "$here/two_computers.sh"
# shellcheck source=tests/sync/syncthing_common.sh
source "$here/syncthing_common.sh"
# shellcheck source=tests/sync/offline_sessions.sh
source "$here/offline_sessions.sh"
trap cleanup EXIT
begin_two_computers "$@"
syncthing_up

step "a set made on the laptop reaches the desktop"
prepare_set laptop "$day_items"
syncthing_settle
syncthing_offline

offline_day

step "back on line: both computers come to hold the same files"
syncthing_online
syncthing_settle

step "the laptop opens the set, merges what came from the desktop and closes"
open_set laptop
close_set laptop
syncthing_settle

check_day_kept
echo "Syncthing, a day off line: ok"
