#!/usr/bin/env bash
# Writes the large deck the benchmark imports:  make_large_deck.sh FOLDER NOTES
# FOLDER/large.apkg is a package that anki-apkg-export wrote (through the deck tests' maker), grown with
# sqlite3 to NOTES notes with HTML in their backs and a third of their cards in review; FOLDER/large.txt
# holds the same notes as import text.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
notes=$2
"$here/../tests/decks/make_decks.sh" "$folder"
work="$folder/large-work"
rm -rf "$work" && mkdir -p "$work"
(cd "$work" && unzip -q "$folder/words.apkg")
sqlite3 "$work/collection.anki2" <<SQL
DELETE FROM cards;
DELETE FROM notes;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $notes)
INSERT INTO notes SELECT 1000000000000 + i, 'g' || i, 1, 0, -1, '',
    'word' || i || char(31) || 'the meaning of <i>word ' || i || '</i>', 'word' || i, 0, 0, '' FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < $notes)
INSERT INTO cards SELECT 2000000000000 + i, 1000000000000 + i, 1, 0, 0, -1,
    CASE i % 3 WHEN 0 THEN 2 ELSE 0 END, CASE i % 3 WHEN 0 THEN 2 ELSE 0 END,
    CASE i % 3 WHEN 0 THEN (CAST(strftime('%s','now') AS INTEGER) - (SELECT crt FROM col)) / 86400 + i % 30
    ELSE i END,
    CASE i % 3 WHEN 0 THEN i % 100 + 1 ELSE 0 END, 2500, 0, 0, 0, 0, 0, 0, '' FROM n;
SQL
(cd "$work" && rm -f "$folder/large.apkg" && zip -q -X "$folder/large.apkg" collection.anki2 media)
sqlite3 -separator $'\t' "$work/collection.anki2" \
    "SELECT sfld, 'the meaning of word ' || substr(sfld, 5) FROM notes ORDER BY id" >"$folder/large.txt"
rm -rf "$work"
