#!/usr/bin/env bash
# Builds the benchmark program (Release, in build-bench) and runs it. Extra arguments go to the program,
# e.g. --benchmark_filter=import. The figures and how they stand against their targets come last; a missed
# target is reported, never an error.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build-bench"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQKLEXORAD_BENCHMARKS=ON >/dev/null
cmake --build "$build" --target qklexorad-bench
"$build/bin/qklexorad-bench" "$@"
