#!/usr/bin/env bash
# Installs the current build into a fresh prefix and checks what a learner gets: one program folder that runs
# where it lies, commands in bin, a menu entry with its icon, and sample lists that import whole.
# The prefix has a blank in it, as a path under a home folder may.
set -euo pipefail
cmake=$1 build=$2 program_dir=$3 bindir=$4 datadir=$5

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/pre fix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
program="$prefix/$program_dir"
cli="$prefix/$bindir/qklexorad-cli"
unset LD_LIBRARY_PATH
export LC_ALL=C.UTF-8

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Layout: nothing lands beside the program folder but the commands and the menu entry.
expected_top=$(printf '%s\n' "${program_dir%%/*}" "${bindir%%/*}" "${datadir%%/*}" | sort -u | tr '\n' ' ')
actual_top=$(ls "$prefix" | tr '\n' ' ')
[ "$actual_top" = "$expected_top" ] || fail "prefix holds '$actual_top', expected '$expected_top'"
for file in QKLexorad qklexorad-cli libQKMemoryManager.so libqkespeak.so libqkdecks.so QKLexorad.CHS \
    Images/Background/bg1.jpg \
    "Doc/QKLexorad Operation Guide.html" Dictionary/README.md LICENSE; do
    [ -s "$program/$file" ] || fail "missing or empty: $program_dir/$file"
done
for file in "$bindir/qklexorad" "$datadir/icons/hicolor/scalable/apps/qklexorad.svg"; do
    [ -s "$prefix/$file" ] || fail "missing or empty: $file"
done
for file in QKLexorad qklexorad-cli; do
    [ -x "$program/$file" ] || fail "not executable: $file"
done
[ "$(readlink -f "$cli")" = "$program/qklexorad-cli" ] ||
    fail "$bindir/qklexorad-cli does not lead to the program folder"

# The shared library comes from the program folder, with no search path set from outside.
for file in QKLexorad qklexorad-cli; do
    found=$(ldd "$program/$file" | sed -n 's/^[[:space:]]*libQKMemoryManager\.so => \(.*\) (0x[0-9a-f]*)$/\1/p')
    [ "$found" = "$program/libQKMemoryManager.so" ] || fail "$file loads libQKMemoryManager.so from '$found'"
done

# The modules loaded at the first speech and the first Anki package lie in the program folder, and the
# libraries they need are found there too. An Anki package whose collection lacks Anki's tables is read by
# the installed companion and refused for what it holds, not for a module it cannot load.
for module in libqkespeak.so libqkdecks.so; do
    missing=$(ldd "$program/$module" | grep 'not found' || true)
    [ -z "$missing" ] || fail "$module needs what is not there: $missing"
done
sqlite3 "$work/collection.anki2" 'CREATE TABLE other (x);'
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1], "w").write(sys.argv[2], "collection.anki2")' \
    "$work/tables.apkg" "$work/collection.anki2"
"$cli" create "$work/deck.wrd"
if refusal=$("$cli" import "$work/deck.wrd" "$work/tables.apkg" 2>&1); then
    fail "a package without Anki's tables was imported"
fi
[[ $refusal == *"(no Anki tables)"* ]] || fail "the installed companion did not read the package: $refusal"
# A program folder without the module names it, and the set stays as it was.
mkdir "$work/without-module"
cp "$program/qklexorad-cli" "$program/libQKMemoryManager.so" "$work/without-module/"
if refusal=$("$work/without-module/qklexorad-cli" import "$work/deck.wrd" "$work/tables.apkg" 2>&1); then
    fail "a package was imported without the module that reads it"
fi
[[ $refusal == *"$work/without-module/libqkdecks.so is missing."* ]] ||
    fail "a missing module is not named: $refusal"
[ "$("$cli" stats "$work/deck.wrd" | sed -n 's/^total: //p')" = 0 ] || fail "the set changed"

# Every line of every sample list becomes an item with its texts unchanged; a repeated word would be dropped.
lists=("$program"/Dictionary/*.txt)
[ ${#lists[@]} -ge 3 ] || fail "expected at least three sample lists, found ${#lists[@]}"
for list in "${lists[@]}"; do
    name=$(basename "$list" .txt)
    iconv -f UTF-8 -t UTF-8 "$list" >/dev/null || fail "$name: not UTF-8"
    [ "$(head -c 3 "$list")" != $'\xEF\xBB\xBF' ] || fail "$name: starts with a byte order mark"
    ! grep -q $'\r' "$list" || fail "$name: has CR line ends"
    bad=$(awk -F'\t' 'NF != 3 || $1 == "" || $2 == "" || $3 == "" { print NR }' "$list" | head -3 | tr '\n' ' ')
    [ -z "$bad" ] || fail "$name: lines without exactly three filled fields: $bad"

    set_file="$work/$name.wrd"
    "$cli" create "$set_file"
    added=$("$cli" import "$set_file" "$list") || fail "$name: import failed"
    [ "$added" = "$(wc -l <"$list")" ] || fail "$name: $added items from $(wc -l <"$list") lines"
    diff <("$cli" export "$set_file" | cut -f1-3 | sort) <(sort "$list") >/dev/null ||
        fail "$name: exported texts differ from the list"
done

# Without arguments the launcher makes the learner's set from the common words, then starts the program. A
# platform that does not exist stops the program right after it has started, without a window.
home="$work/home"
mkdir "$home"
# The outer redirection keeps the shell's own note of the abort out of the test's output.
if { HOME="$home" XDG_DATA_HOME= QT_QPA_PLATFORM=no-such-platform \
    "$prefix/$bindir/qklexorad" 2>"$work/start.err"; } 2>/dev/null; then
    fail "the program started without a platform"
fi
grep -q no-such-platform "$work/start.err" ||
    fail "the launcher did not start the program: $(head -3 "$work/start.err")"
own_set="$home/.local/share/QKLexorad/english.wrd"
total=$("$cli" stats "$own_set" | sed -n 's/^total: //p') || true
[ "$total" = "$(wc -l <"$program/Dictionary/common-words-300.txt")" ] || fail "the learner's set holds '$total' items"
# The set's files and the history of its import, which dates the words for a later merge.
[ -z "$(ls -A "$home/.local/share/QKLexorad" | grep -v '^english\.\(wrd\|stg\|cfg\|[a-z0-9-]*\.log\)$' |
    grep -v '^backups$')" ] || fail "the launcher left other files beside the learner's set: $(ls -A "$home/.local/share/QKLexorad")"

# The menu entry is valid and starts the installed launcher with its own icon.
entry="$prefix/$datadir/applications/qklexorad.desktop"
desktop-file-validate "$entry" || fail "the menu entry does not validate"
grep -qxF "Exec=\"$prefix/$bindir/qklexorad\" %f" "$entry" || fail "Exec is $(grep '^Exec=' "$entry")"
grep -qx "Icon=qklexorad" "$entry" || fail "Icon is $(grep '^Icon=' "$entry")"

[ "$failures" -eq 0 ] || exit 1
echo "install layout, library path, sample lists, launcher and menu entry checked"
