#!/usr/bin/env bash
# Builds the program (Release), installs it into a folder of the build and starts it. With a record file path
# it opens that file set; without one it opens the learner's own set in the user's data folder, made from
# the sample list of common words on first use.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build-release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
cmake --install "$build" --prefix "$build/installed" >/dev/null
exec "$build/installed/bin/qklexorad" "$@"
