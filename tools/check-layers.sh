#!/usr/bin/env bash
# Every folder of the source tree is a layer. An include names the folder of its header, and no layer
# includes one above it: store < sync < engine < widgets < the windows (shell, input, clipboard, progress) < app,
# with speech and language beside the engine and the readers of other programs' decks (decks) on the store
# alone; the command-line companion builds on store, sync, decks and engine.
#   tools/check-layers.sh [SOURCE_ROOT]   (default: src beside this script)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/../src" && pwd)}
declare -A allowed=(
    [store]="store"
    [sync]="store sync"
    [decks]="store decks"
    [engine]="store sync engine"
    [speech]="store speech"
    [language]="store sync language"
    [widgets]="store sync widgets"
    [shell]="store sync engine speech language widgets shell"
    [input]="store sync decks engine speech language widgets input"
    [clipboard]="store sync speech language widgets clipboard"
    [progress]="store sync engine language widgets progress"
    [app]="store sync decks engine speech language widgets shell input clipboard progress app"
    [cli]="store sync decks engine cli"
)
faults=0
for folder in "$root"/*/; do
    layer=$(basename "$folder")
    if [ -z "${allowed[$layer]:-}" ]; then
        echo "$layer/: a folder that no layer rule names"
        faults=$((faults + 1))
        continue
    fi
    while IFS= read -r found; do
        file=${found%%:*}
        header=${found#*\"}
        header=${header%%\"*}
        if [[ $header != */* ]]; then
            echo "${file#"$root"/}: #include \"$header\" does not name its folder"
            faults=$((faults + 1))
        elif [[ " ${allowed[$layer]} " != *" ${header%%/*} "* ]]; then
            echo "${file#"$root"/}: $layer may not include $header"
            faults=$((faults + 1))
        fi
    done < <(grep -rH --include='*.h' --include='*.cpp' '^#include "' "$folder" || true)
done
if [ "$faults" -gt 0 ]; then
    echo "$faults include(s) break the layers"
    exit 1
fi
echo "layers hold"
