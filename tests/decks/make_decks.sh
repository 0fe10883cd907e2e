#!/usr/bin/env bash
# Writes the Anki packages the deck tests read, as real tools write them:
#   make_decks.sh FOLDER
# anki-apkg-export (installed here from npm) writes packages of new cards; sqlite3 then puts some cards in
# learning, review and suspension as Anki would, and the newest format is made from such a package as Anki
# makes it: the collection compressed with zstd as collection.anki21b, beside a meta entry, a compressed
# media list and a stub collection.anki2 for older versions.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$1
mkdir -p "$folder/npm" "$folder/work"
cd "$folder"
if [ ! -d npm/node_modules/anki-apkg-export ]; then
    npm install --prefix npm --no-audit --no-fund --silent anki-apkg-export@4.0.3 >/dev/null
fi
# The package writer's SQLite warns on its standard error about a deprecated call of its own.
NODE_PATH=npm/node_modules node "$here/make_decks.js" "$folder" 2>/dev/null

collection_of() { # package folder
    rm -rf "$2" && mkdir -p "$2" && (cd "$2" && unzip -q "$folder/$1")
}

collection_of words.apkg work/words
db=work/words/collection.anki2
# Days since the collection was made, as Anki counts a review card's due day.
today="(CAST(strftime('%s','now') AS INTEGER) - (SELECT crt FROM col)) / 86400"
note() { echo "(SELECT id FROM notes WHERE sfld = '$1')"; }
sqlite3 "$db" <<SQL
UPDATE cards SET type = 1, queue = 1, due = CAST(strftime('%s','now') AS INTEGER) WHERE nid = $(note learning);
UPDATE cards SET type = 3, queue = 1, due = CAST(strftime('%s','now') AS INTEGER), ivl = 12 WHERE nid = $(note relearning);
UPDATE cards SET type = 2, queue = 2, ivl = 1, due = $today - 2 WHERE nid = $(note review-1);
UPDATE cards SET type = 2, queue = 2, ivl = 30, due = $today + 5 WHERE nid = $(note review-30);
-- Moved into a filtered deck, where its due is a place in that deck and its own due day is kept apart.
UPDATE cards SET type = 2, queue = 2, ivl = 400, due = -100000, odue = $today + 365, odid = 1
    WHERE nid = $(note review-400);
UPDATE cards SET type = 2, queue = -1, ivl = 30, due = $today + 5 WHERE nid = $(note suspended);
INSERT INTO cards SELECT id + 1, nid, did, 1, mod, usn, 2, 2, $today + 30, 100, factor, reps, lapses, left,
    odue, odid, flags, data FROM cards WHERE nid = $(note two-cards);
UPDATE notes SET flds = 'three fields' || char(31) || 'second' || char(31) || 'third' || char(31) || 'fourth'
    WHERE sfld = 'three fields';
UPDATE notes SET flds = '{{c1::Paris::city}} is the capital of {{c2::France}}' || char(31) || 'Europe'
    WHERE sfld = 'cloze';
SQL
(cd work/words && rm -f ../../words.apkg && zip -q -X ../../words.apkg collection.anki2 media)

# The newest format, from the same collection under the newest schema number.
collection_of stub.apkg work/stub
mkdir -p work/newest
cp "$db" work/newest/collection.sqlite
sqlite3 work/newest/collection.sqlite "UPDATE col SET ver = 18"
zstd -q -f -19 work/newest/collection.sqlite -o work/newest/collection.anki21b
cp work/stub/collection.anki2 work/newest/collection.anki2
printf '\x08\x03' >work/newest/meta
printf '' | zstd -q -c >work/newest/media
(cd work/newest && rm -f ../../words-newest.colpkg &&
    zip -q -X ../../words-newest.colpkg collection.anki2 collection.anki21b meta media)
rm -rf work
