#!/usr/bin/env bash
# Builds the program (Release) and starts it. With a record file path it opens that file set; without one it
# opens the learner's own set in the user's data folder, made from the sample word list on first use.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/deps.sh"
build="$here/build-release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"

if [ $# -eq 0 ]; then
    data="${XDG_DATA_HOME:-$HOME/.local/share}/QKLexorad"
    set_file="$data/english.wrd"
    if [ ! -e "$set_file" ]; then
        mkdir -p "$data"
        "$build/bin/qklexorad-cli" create "$set_file"
        "$build/bin/qklexorad-cli" import "$set_file" "$here/dictionary/common-words-300.txt" >/dev/null
        echo "Made your file set $set_file from the sample list of 300 common words."
    fi
    set -- "$set_file"
fi
exec "$build/bin/QKLexorad" "$@"
