// Runs with QK_SMALL_DISK naming a file system of 256 KiB, made for this test alone (with-full-disk.sh).

#include "decks/QKAnkiReader.h"

#include <QDir>
#include <cstdlib>
#include <gtest/gtest.h>

// The temporary folder on the small disk: a collection larger than its free space is refused before it
// fills it, though it is far below the limit of a gibibyte.
TEST(AnkiSmallDisk, ACollectionLargerThanTheDiskIsRefused) {
    const char* disk = std::getenv("QK_SMALL_DISK");
    ASSERT_NE(disk, nullptr) << "run under with-full-disk.sh";
    ::setenv("TMPDIR", disk, 1);
    ASSERT_EQ(QDir::tempPath(), QString::fromLocal8Bit(disk));
    for (const char* file : {"size-lie.apkg", "zstd-bomb.colpkg"}) {
        try {
            QKAnkiReader().Read(QStringLiteral(QK_DECK_FILES "/") + QString::fromLatin1(file), {});
            ADD_FAILURE() << file << " was read";
        } catch (const QKDeckError& error) {
            EXPECT_TRUE(error.message.contains("holds a collection larger than"))
                << error.message.toStdString();
            EXPECT_TRUE(error.message.contains("KiB")) << error.message.toStdString();
        }
        EXPECT_EQ(QDir(QString::fromLocal8Bit(disk)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList())
            << file;
    }
    // A small collection still comes in from the small disk.
    EXPECT_EQ(QKAnkiReader().Read(QStringLiteral(QK_DECK_FILES "/words.apkg"), {}).notes.size(), 14u);
}
