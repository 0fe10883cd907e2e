#!/usr/bin/env bash
# How long the study screen takes to come up with an empty file set and with one of 100,000 items, measured
# from outside: from the start of the process until its window is mapped on a private X server. Builds
# Release in build-bench; prints the median of several starts of each and their ratio (target: at most 1.5).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target QKLexorad qklexorad-cli >/dev/null
runs=${RUNS:-7}

measure() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 QKLEXORAD_SPEECH_DIR="$work"
    "$build/bin/qklexorad-cli" create "$work/empty.wrd"
    "$build/bin/qklexorad-cli" create "$work/large.wrd"
    awk 'BEGIN { for (i = 0; i < 100000; i++) printf "word%06d\tquestion number %d\tanswer number %d\t\t%d\n", i, i, i, i % 13 }' |
        "$build/bin/qklexorad-cli" import "$work/large.wrd" - >/dev/null
    for set in empty large; do
        times=()
        for _ in $(seq 1 "$runs"); do
            start=$(date +%s.%N)
            "$build/bin/QKLexorad" "$work/$set.wrd" >/dev/null 2>&1 &
            pid=$!
            xdotool search --sync --onlyvisible --name '^QK Lexorad$' >/dev/null
            end=$(date +%s.%N)
            kill "$pid"
            wait "$pid" 2>/dev/null || true
            times+=("$(echo "$end - $start" | bc -l)")
        done
        printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p" >"$work/$set.median"
        echo "$set set: median $(cat "$work/$set.median") s over $runs starts (${times[*]})"
    done
    echo "ratio large/empty: $(echo "$(cat "$work/large.median") / $(cat "$work/empty.median")" | bc -l | cut -c1-5) (target: at most 1.5)"
}
export -f measure
export build runs
QK_XVFB_SCREEN=1280x1024x24 "$here/tests/speech/with-xvfb.sh" bash -c measure
