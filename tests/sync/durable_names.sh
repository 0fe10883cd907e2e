#!/usr/bin/env bash
# A file made beside the set survives a power cut only once its folder is synced: the journal as soon as it
# is made, the history when it is closed. Watched with strace on a program that answers once and ends.
# Arguments: the companion, the answering program.
set -euo pipefail
cli=$1
answer_once=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data
"$cli" create "$work/me.wrd"
printf 'apple\tq\ta\n' | "$cli" import "$work/me.wrd" - >/dev/null
# The import's history goes, so that the answer makes one.
rm "$work"/me.*.log
# The sanitizers' leak check cannot run under ptrace.
ASAN_OPTIONS=detect_leaks=0 strace -f -y -e trace=openat,fsync,fdatasync -o "$work/trace" \
    "$answer_once" "$work/me.wrd"
# The journal is made at the answer and its folder synced before anything else happens; the history is
# made next, and its folder synced when it is closed.
if ! awk -v folder="$work" '
    index($0, "O_CREAT") && index($0, ".jnl\", ") { journal = NR }
    index($0, "O_CREAT") && index($0, ".log\", ") { history = NR }
    index($0, "fsync(") && index($0, "<" folder ">)") {
        if (journal && !history) journalSynced = 1
        if (history) historySynced = 1
    }
    END { exit !(journal && history && journalSynced && historySynced) }' "$work/trace"; then
    echo "a file was made beside the set but its folder was not synced after it:" >&2
    grep -e "$work" "$work/trace" >&2 || true
    exit 1
fi
echo "journal and history: their folder is synced after they are made"
