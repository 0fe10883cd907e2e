# shellcheck shell=bash
# work comes from two_computers.sh:
# shellcheck disable=SC2154
# Unison between the two computers of two_computers.sh, run by the learner on the laptop with the desktop's
# folder as the second root, and with a state folder of its own. Nothing moves between the runs: between
# them both computers are off line.

# unison_run [PREFERENCE...]: one batch run that takes every change without asking and keeps modification
# times; sets unison_status (1 when it skipped files changed on both sides).
unison_run() {
    unison_status=0
    on laptop env UNISON="$work/unison" unison "$(folder_of laptop)" "$(folder_of desktop)" -batch -auto -times \
        "$@" >>"$work/unison.log" 2>&1 || unison_status=$?
    [ "$unison_status" -le 1 ] || fail "unison $* failed with status $unison_status: $(tail -n 20 "$work/unison.log")"
}
