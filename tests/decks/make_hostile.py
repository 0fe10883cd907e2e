#!/usr/bin/env python3
"""Writes the hostile and damaged packages the deck tests refuse:  make_hostile.py FOLDER WORDS.apkg

Each is built from the collection of a package that anki-apkg-export wrote (WORDS.apkg), changed the way
a damaged disk, a careless tool or an attacker would change it.
"""
import os
import sqlite3
import struct
import subprocess
import sys
import tempfile
import zipfile

folder, words = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(words) as package:
    collection = package.read('collection.anki2')


def write(name, entries, method=zipfile.ZIP_DEFLATED):
    with zipfile.ZipFile(os.path.join(folder, name), 'w', method) as package:
        for entry, data in entries:
            package.writestr(zipfile.ZipInfo(entry), data, compress_type=method)


def changed(sql):
    """The collection after the SQL."""
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, 'c.sqlite')
        with open(path, 'wb') as out:
            out.write(collection)
        db = sqlite3.connect(path)
        db.executescript(sql)
        db.commit()
        db.close()
        with open(path, 'rb') as result:
            return result.read()


def zstd(data):
    return subprocess.run(['zstd', '-q', '-c'], input=data, stdout=subprocess.PIPE, check=True).stdout


def declare_size(name, size):
    """Changes the unpacked size that the zip's headers declare for every entry, leaving the data as it is."""
    path = os.path.join(folder, name)
    with open(path, 'rb') as package:
        data = bytearray(package.read())
    # The local header keeps the size 22 bytes in, the central directory's entry 24 bytes in.
    for signature, offset in ((b'PK\x03\x04', 22), (b'PK\x01\x02', 24)):
        at = data.find(signature)
        while at >= 0:
            struct.pack_into('<I', data, at + offset, size)
            at = data.find(signature, at + 4)
    with open(path, 'wb') as package:
        package.write(data)


# Names that would write outside the folder a careless unpacker unpacks into.
write('names-outside.apkg', [('../qk-escaped.txt', b'outside'), ('../../qk-escaped.txt', b'outside'),
                             ('/qk-absolute.txt', b'outside'), ('collection.anki2', collection)])
# A zip of other things, and of a collection only in a folder of its own.
write('no-collection.zip', [('readme.txt', b'a zip of notes'), ('deck/collection.anki2', collection)])
# Far more than the headers say: three MiB of zeros declared as a thousand bytes.
write('size-lie.apkg', [('collection.anki2', bytes(3 << 20))])
declare_size('size-lie.apkg', 1000)
# A small entry declared as three GiB.
write('declared-huge.apkg', [('collection.anki2', collection)])
declare_size('declared-huge.apkg', 3 << 30)
# A zstd collection that unpacks to 8 MiB of zeros.
write('zstd-bomb.colpkg', [('collection.anki21b', zstd(bytes(8 << 20))), ('meta', b'\x08\x03')])
# A zstd collection cut short.
write('zstd-cut.colpkg', [('collection.anki21b', zstd(collection)[:1000]), ('meta', b'\x08\x03')])
# A package of a format newer than any this program knows.
write('newer-format.colpkg', [('collection.anki21b', zstd(collection)), ('meta', b'\x08\x04')])
# A collection whose second page is overwritten, one cut short, and a file that is no database at all.
damaged = bytearray(collection)
damaged[4096:8192] = bytes((i * 7 + 3) % 256 for i in range(4096))
write('damaged-page.apkg', [('collection.anki2', bytes(damaged))])
write('cut-short.apkg', [('collection.anki2', collection[:10000])])
write('not-sqlite.apkg', [('collection.anki2', b'hello, this is not a database\n' * 100)])
# Collections of a schema this program does not know, and an SQLite file that is no collection.
write('schema-99.apkg', [('collection.anki2', changed('UPDATE col SET ver = 99'))])
write('no-anki-tables.apkg', [('collection.anki2', changed('DROP TABLE cards; DROP TABLE notes; DROP TABLE col;'))])
# The signature of a zip and nothing of one.
with open(os.path.join(folder, 'not-a-zip.apkg'), 'wb') as out:
    out.write(b'PK\x03\x04' + bytes(range(256)) * 4)
