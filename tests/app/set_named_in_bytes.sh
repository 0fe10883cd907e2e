#!/usr/bin/env bash
# The program started on a set whose name is not text (Latin-1 "café", as an old archive unpacks) opens
# that set, and its lock beside the set carries the name's bytes.
# Arguments: the program, the command-line companion.
# Conditions for wait_for are single-quoted on purpose: it expands them each time it polls.
# shellcheck disable=SC2016
set -euo pipefail
program=$1
cli=$2

# shellcheck source=../support/x11_common.sh
source "$(dirname "$0")/../support/x11_common.sh"
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"

name=$(printf 'caf\351')
"$cli" create "$work/$name.wrd" >/dev/null
"$program" "$work/$name.wrd" >"$work/program.log" 2>&1 &
pid=$!
wait_for 'compgen -G "$work/*.lock" >/dev/null' || fail "the program took no lock on the set"
locks=("$work"/*.lock)
case "${locks[0]##*/}" in
"$name".*.lock) ;;
*) fail "the lock is named $(printf '%s' "${locks[0]##*/}" | od -An -c), not after the set" ;;
esac
