#!/usr/bin/env bash
# The companion's import as a learner meets it: whole processes under /usr/bin/time -v, each side by side in
# the same run with the floor of the same work, the median of several runs of each. Prints every row's ratio
# against its target; a missed target is reported, never an error. Builds Release in build-bench.
#   a) import of 100,000 lines into a new set        vs  create + copying the text with fsync   (≤ 4×)
#   b) one-line import into a 1,000,000-item set     vs  stats of the same set (load alone)      (≤ 2×)
#   c) peak memory of importing 1,000,000 lines      vs  the bytes of its text and of the set    (≤ 3×)
#   d) a save that merges another computer's version of a 1,000,000-item set  vs  the same save without
#      it                                                                                          (≤ 1.5×)
#      (the other computer is a namespace of its own: root, or unprivileged user namespaces, is needed)
# RUNS sets the number of runs of each (5); CLI names a companion built elsewhere instead of building one.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
runs=${RUNS:-5}
if [[ -z ${CLI:-} ]]; then
    "$here/scripts/deps.sh"
    build="$here/build-bench"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
    cmake --build "$build" --target qklexorad-cli >/dev/null
    CLI="$build/bin/qklexorad-cli"
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LANG=C.UTF-8 LC_ALL=C.UTF-8 XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"

lines() {
    awk -v n="$1" 'BEGIN { for (i = 0; i < n; i++)
        printf "word%07d\tquestion number %d\tanswer number %d\t\t%d\n", i, i, i, i % 13 }'
}
lines 100000 >"$work/100k.txt"
lines 1000000 >"$work/1m.txt"
printf 'one more word\tits question\tits answer\n' >"$work/one.txt"

# Runs a command as a whole process; appends its wall time (seconds, read from a nanosecond clock around the
# process, finer than time's hundredths) and its peak resident memory (KiB, from time -v) to the named files.
measure() {
    local seconds=$1 kib=$2
    shift 2
    local start end
    start=$(date +%s%N)
    /usr/bin/time -v -o "$work/time.txt" "$@" >/dev/null
    end=$(date +%s%N)
    awk -v ns=$((end - start)) 'BEGIN { printf "%.3f\n", ns / 1e9 }' >>"$seconds"
    awk -F': ' '/Maximum resident set size/ { print $2 }' "$work/time.txt" >>"$kib"
}

median() {
    sort -g "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

sum() {
    awk '{ s += $1 } END { print s }' "$@"
}

# The set's own files (records, stages, settings, history) in its folder, in bytes.
setBytes() {
    find "$1" -maxdepth 1 -type f -exec stat -c %s {} + | sum
}

report() { # name, measured, floor, unit, target
    local ratio verdict
    ratio=$(awk -v a="$2" -v b="$3" 'BEGIN { printf "%.2f", a / b }')
    verdict=$(awk -v r="$ratio" -v t="$5" 'BEGIN { print (r > t) ? "MISSED" : "met" }')
    printf '%-48s %10s %s  floor %10s %s  ratio %5s  target ≤ %s: %s\n' "$1" "$2" "$4" "$3" "$4" "$ratio" "$5" \
        "$verdict"
}

# a) Both sides create the set; one imports the text into it, the other copies the text beside it, durably.
for run in $(seq 1 "$runs"); do
    dir="$work/a$run"
    mkdir -p "$dir/import" "$dir/floor"
    : >"$dir/floor.s"
    measure "$dir/floor.s" /dev/null "$CLI" create "$dir/floor/set.wrd"
    measure "$dir/floor.s" /dev/null dd if="$work/100k.txt" of="$dir/floor/text.txt" bs=1M conv=fsync status=none
    sum "$dir/floor.s" >>"$work/a-floor.s"
    : >"$dir/import.s"
    measure "$dir/import.s" /dev/null "$CLI" create "$dir/import/set.wrd"
    measure "$dir/import.s" /dev/null "$CLI" import "$dir/import/set.wrd" "$work/100k.txt"
    sum "$dir/import.s" >>"$work/a-import.s"
    rm -rf "$dir"
done

# c) Each run imports the million lines into a new set; the last one's set is the one b) adds to.
for run in $(seq 1 "$runs"); do
    rm -rf "$work/large"
    mkdir -p "$work/large"
    "$CLI" create "$work/large/set.wrd"
    measure "$work/c.s" "$work/c.kib" "$CLI" import "$work/large/set.wrd" "$work/1m.txt"
    echo $(($(setBytes "$work/large") + $(stat -c %s "$work/1m.txt"))) >>"$work/c-floor.bytes"
done

# b) Every run adds the line to a fresh copy of the same set, so that each adds it anew.
for run in $(seq 1 "$runs"); do
    rm -rf "$work/copy"
    cp -r "$work/large" "$work/copy"
    # The copy reaches the disk first, as a set's files have long before a learner opens it: writing back
    # what cp left in memory is no part of the work measured.
    sync
    measure "$work/b-stats.s" /dev/null "$CLI" stats "$work/copy/set.wrd"
    # What the save cannot do without: the record file's bytes written anew and made durable.
    measure "$work/b-write.s" /dev/null dd if="$work/copy/set.wrd" of="$work/copy/written" bs=1M conv=fsync \
        status=none
    measure "$work/b-import.s" /dev/null "$CLI" import "$work/copy/set.wrd" "$work/one.txt"
done

# d) Another computer ("laptop": its own host name and machine id) imports 1,000 lines into its copy of the set
# while this one changes too; the synchroniser keeps the laptop's record file as a conflict copy beside this
# computer's and brings the laptop's history over. The next save here, a one-line import, merges the copy in.
# Its floor is the same import with the same files but no copy to merge. Neither side makes the day's copy:
# the set's path has one of today before the runs.
lines 1000 | sed 's/^word/laptop/' >"$work/laptop.txt"
printf '%s\n' 0123456789abcdef0123456789abcdef >"$work/laptop.id"
asLaptop() {
    unshare $( ((EUID == 0)) || echo --map-root-user) --uts --mount \
        sh -c 'hostname laptop && mount --bind "$0" /etc/machine-id && exec "$@"' "$work/laptop.id" "$@"
}
rm -rf "$work/laptop"
cp -r "$work/large" "$work/laptop"
asLaptop "$CLI" import "$work/laptop/set.wrd" "$work/laptop.txt" >/dev/null
conflict=set.sync-conflict-20261216-120000-LAPTOP7.wrd
mergeCopy() { # folder, with|without the laptop's record file as a conflict copy
    rm -rf "$1"
    cp -r "$work/large" "$1"
    cp "$work"/laptop/set.laptop-*.log "$1/"
    if [[ $2 == with ]]; then cp "$work/laptop/set.wrd" "$1/$conflict"; fi
    # On disk before the run, as a synchroniser leaves a conflict copy: its write-back is not measured.
    sync
}
for side in plain merge; do
    mergeCopy "$work/d-$side" without
    "$CLI" import "$work/d-$side/set.wrd" "$work/one.txt" >/dev/null
done
measurePlain() {
    measure "$work/d-plain.s" /dev/null "$CLI" import "$work/d-plain/set.wrd" "$work/one.txt"
}
measureMerge() {
    # What the merge took is told on standard error; the check below looks at the set instead.
    measure "$work/d-merge.s" /dev/null "$CLI" import "$work/d-merge/set.wrd" "$work/one.txt" 2>/dev/null
}
for run in $(seq 1 "$runs"); do
    # Both sides' files are copied before either runs, and each side runs first in turn: the memory that
    # the copies and the other run leave behind favours neither.
    mergeCopy "$work/d-plain" without
    mergeCopy "$work/d-merge" with
    if ((run % 2)); then
        measurePlain
        measureMerge
    else
        measureMerge
        measurePlain
    fi
done
# The last run's set holds the laptop's lines and the one line beside the million.
if ! "$CLI" stats "$work/d-merge/set.wrd" --json | grep -q '"total": 1001001'; then
    echo "d) the laptop's version was not merged" >&2
    exit 1
fi

echo "medians of $runs runs each:"
report "a) import of 100,000 lines into a new set" "$(median "$work/a-import.s")" "$(median "$work/a-floor.s")" s 4
report "b) one-line import into a 1,000,000-item set" "$(median "$work/b-import.s")" \
    "$(median "$work/b-stats.s")" s 2
# Beside it, the load and the durable write of the record file together, which no save can go below.
echo "   (against stats plus writing the record file with fsync, $(median "$work/b-stats.s") + $(median \
    "$work/b-write.s") s: $(awk -v a="$(median "$work/b-import.s")" -v b="$(median "$work/b-stats.s")" \
    -v c="$(median "$work/b-write.s")" 'BEGIN { printf "%.2f", a / (b + c) }')×)"
report "c) peak memory of importing 1,000,000 lines" "$(median "$work/c.kib" | awk '{ printf "%.0f", $1 / 1024 }')" \
    "$(median "$work/c-floor.bytes" | awk '{ printf "%.0f", $1 / 1048576 }')" MiB 3
echo "   (the import of 1,000,000 lines took $(median "$work/c.s") s)"
report "d) a save that merges another computer's version" "$(median "$work/d-merge.s")" \
    "$(median "$work/d-plain.s")" s 1.5
