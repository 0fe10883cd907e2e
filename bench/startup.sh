#!/usr/bin/env bash
# The main window's start-up as a learner meets it: whole processes on a private X server, the program on a
# set of 100,000 items side by side in the same run with the floor, an empty Qt window of the same size on
# the same Qt and platform, started in turn. A start is ready when its window is mapped and its main thread
# has done everything the start queued (for the program: the counts and the first question, drawn) and
# gone quiet; the probe (StartupProbe.cpp) sees both from outside, with nothing added to either program.
# Prints the medians of RUNS starts of each (11) and the ratio of ready times against its target, at most
# 1.5, with the main thread's own time on a processor until ready beside, which a busy machine blurs less; a
# missed target is reported, never an error. Builds Release in build-bench. BEFORE names another build of the
# program (an earlier version, say), started in turn with the two in the same run and reported beside.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQKLEXORAD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target QKLexorad qklexorad-cli qklexorad-startup-floor qklexorad-startup-probe >/dev/null
runs=${RUNS:-11}

measure() {
    work=$(mktemp -d)
    trap 'rm -rf "$work"' RETURN
    export LANG=C.UTF-8 LC_ALL=C.UTF-8 QKLEXORAD_SPEECH_DIR="$work/speech" XDG_DATA_HOME="$work/data" \
        XDG_CACHE_HOME="$work/cache" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
    mkdir -p "$work/speech" "$work/runtime"
    chmod 700 "$work/runtime"
    "$build/bin/qklexorad-cli" create "$work/large.wrd"
    awk 'BEGIN { for (i = 0; i < 100000; i++) printf "word%06d\tquestion number %d\tanswer number %d\t\t%d\n", i, i, i, i % 13 }' |
        "$build/bin/qklexorad-cli" import "$work/large.wrd" - >/dev/null
    # A learner who has read the start-up tip once (its flag is the first word of the settings file): the
    # first screen is the study screen.
    printf '\0\0\0\0' | dd of="$work/large.cfg" conv=notrunc status=none
    for _ in $(seq 1 "$runs"); do
        "$build/bin/qklexorad-startup-probe" "$build/bin/qklexorad-startup-floor" >>"$work/floor.times"
        "$build/bin/qklexorad-startup-probe" "$build/bin/QKLexorad" "$work/large.wrd" >>"$work/program.times"
        if [[ -n $before ]]; then
            "$build/bin/qklexorad-startup-probe" "$before" "$work/large.wrd" >>"$work/before.times"
        fi
    done
    median() {
        cut -d' ' -f"$2" "$1" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'
    }
    contestants=(floor program)
    [[ -z $before ]] || contestants+=(before)
    for who in "${contestants[@]}"; do
        echo "$who: map median $(median "$work/$who.times" 1) ms, ready median $(median "$work/$who.times" 2) ms" \
            "(ready: $(cut -d' ' -f2 "$work/$who.times" | tr '\n' ' ')), main thread's time to ready median" \
            "$(median "$work/$who.times" 3) ms"
    done
    awk -v p="$(median "$work/program.times" 2)" -v f="$(median "$work/floor.times" 2)" \
        'BEGIN { r = p / f; printf "ready, program / empty window: %.2f (target: at most 1.5) %s\n", r, (r <= 1.5 ? "met" : "MISSED") }'
    awk -v p="$(median "$work/program.times" 1)" -v f="$(median "$work/floor.times" 1)" \
        'BEGIN { printf "map alone, program / empty window: %.2f\n", p / f }'
    awk -v p="$(median "$work/program.times" 3)" -v f="$(median "$work/floor.times" 3)" \
        'BEGIN { printf "main thread'"'"'s time to ready, program / empty window: %.2f\n", p / f }'
    if [[ -n $before ]]; then
        awk -v p="$(median "$work/before.times" 2)" -v f="$(median "$work/floor.times" 2)" \
            'BEGIN { printf "ready, before / empty window: %.2f\n", p / f }'
        awk -v p="$(median "$work/before.times" 3)" -v f="$(median "$work/floor.times" 3)" \
            'BEGIN { printf "main thread'"'"'s time to ready, before / empty window: %.2f\n", p / f }'
    fi
    echo "load: $(uptime)"
}
export -f measure
before=${BEFORE:-}
export build runs before
QK_XVFB_SCREEN=1280x1024x24 "$here/tests/support/with-xvfb.sh" bash -c measure
