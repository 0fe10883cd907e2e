#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) in build-fuzz,
# replays every input that ever crashed one of them (fuzz/crashes/<target>/), then fuzzes each target for a
# short, bounded time from its seed corpus (fuzz/corpus/<target>/). Exits non-zero on any crash; the input
# that crashed is left in fuzz/crashes/<target>/, to be committed as a fixture once the fault is understood.
#   QKLEXORAD_FUZZ_SECONDS  fuzzing time per target (default 20)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${QKLEXORAD_FUZZ_SECONDS:-20}
targets=(record_file stage_file settings_file import_text history_file deck_text)
build="$here/build-fuzz"

CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" -DQKLEXORAD_FUZZ=ON >/dev/null
cmake --build "$build" --target qk_fuzzers

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The targets make their files under TMPDIR; a target that crashes cannot tidy up after itself.
export TMPDIR="$scratch"
export ASAN_OPTIONS="detect_leaks=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"

fuzz_one() {
    local target=$1
    local fuzzer="$build/bin/fuzz_$target"
    local crashes="$here/fuzz/crashes/$target"
    local log="$scratch/$target.log"
    local options=()
    [ -f "$here/fuzz/$target.dict" ] && options+=("-dict=$here/fuzz/$target.dict")

    local fixtures=()
    if [ -d "$crashes" ]; then
        mapfile -t fixtures < <(find "$crashes" -type f ! -name '.*' | sort)
    fi
    if [ ${#fixtures[@]} -gt 0 ] && ! "$fuzzer" "${fixtures[@]}" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz $target: an input kept in fuzz/crashes/$target crashes again"
        return 1
    fi

    mkdir -p "$crashes" "$scratch/corpus/$target"
    if ! "$fuzzer" "${options[@]}" -max_total_time="$seconds" -report_slow_units=100000 -print_final_stats=1 -max_len=8192 \
        -artifact_prefix="$crashes/" "$scratch/corpus/$target" "$here/fuzz/corpus/$target" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "fuzz $target: crashed; the input is kept in fuzz/crashes/$target"
        return 1
    fi
    echo "fuzz $target: $(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?') runs, no crash"
}

# The targets run side by side, one per core.
jobs=$(nproc 2>/dev/null || echo 2)
failed=0
running=0
for target in "${targets[@]}"; do
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    fuzz_one "$target" &
    running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done
exit "$failed"
