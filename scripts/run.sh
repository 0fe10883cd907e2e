#!/usr/bin/env bash
# Builds the program (Release) and starts it; arguments are passed on.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
cmake -S "$here" -B "$here/build-release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build-release"
exec "$here/build-release/bin/QKLexorad" "$@"
