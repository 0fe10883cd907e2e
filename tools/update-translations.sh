#!/usr/bin/env bash
# Refreshes the translation sources from the program's texts; existing translations are kept.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
/usr/lib/qt6/bin/lupdate -no-obsolete -locations none -source-language en_US -target-language zh_CN \
    "$here/src" -ts "$here/src/language/translations/QKLexorad_CHS.ts"
