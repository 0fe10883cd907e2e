#!/usr/bin/env bash
# Builds everything with AddressSanitizer + UndefinedBehaviorSanitizer, warnings as errors, and runs every test.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build-test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DQKLEXORAD_TESTS=ON -DQKLEXORAD_SANITIZE=ON -DQKLEXORAD_WERROR=ON -DQKLEXORAD_BENCHMARKS=ON >/dev/null
cmake --build "$build"
export QT_QPA_PLATFORM=offscreen
# The daily copies of the sets that tests save, and the summaries of the histories they read, stay in the
# build tree.
export XDG_DATA_HOME="$build/test-data"
export XDG_CACHE_HOME="$build/test-cache"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
ctest --test-dir "$build" --output-on-failure -j2 --timeout 600
"$here/fuzz/run.sh"
