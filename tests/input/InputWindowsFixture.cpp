/*
 * Gives each test the process-wide records, stages and manager in a known state, with the file set
 * in a temporary folder of its own, and supplies the helpers that read the results back. SetUp
 * empties the collections before it points the manager at the new folder, fills in the default
 * stages and saves, so a test starts with no records and a complete set on disk. TearDown empties
 * them again, because they outlive the fixture.
 */
#include "InputWindowsFixture.h"

#include "store/QKDateTime.h"
#include "store/QKFileIO.h"
#include "store/QKInputText.h"

#include <QFile>
#include <QLocale>
#include <QPlainTextEdit>

void InputWindowsTest::SetUp() {
    // Date-time text is read and written under one known locale unless a test sets another.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ASSERT_TRUE(folder.isValid());
    recordFile = Path(QStringLiteral("me.wrd"));
    records.Clear();
    records.ResetStageCounts();
    stages.Clear();
    manager.SetPaths(recordFile);
    manager.CreateFileSet();
    for (const double value : clsQKStages::DefaultValues()) {
        stages.SetLoaded(true);
        stages.Put(value);
    }
    records.SetLoaded(true);
    ASSERT_TRUE(manager.SaveFileSet());
    mainWindow.setWindowTitle(QStringLiteral("main"));
    mainWindow.resize(300, 200);
}

void InputWindowsTest::TearDown() {
    // A test that opened a file without completing a save still holds its buffer here.
    QKMemory().FreeBlock(manager.InputFileBuffer());
    records.Clear();
    records.ResetStageCounts();
    stages.Clear();
    manager.SetUserDataOpen(false);
}

QString InputWindowsTest::WriteFile(const QString& name, const std::string& bytes) const {
    const QString path = folder.filePath(name);
    QFile file(path);
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    return path;
}

std::string InputWindowsTest::ReadFile(const std::string& path) const {
    return QKReadFile(path).bytes;
}

std::uint32_t InputWindowsTest::RecordsOnDisk() const {
    const std::string bytes = ReadFile(recordFile);
    // A file shorter than the four bytes of the count gives 0, the same as one without items.
    return bytes.size() >= 4 ? QKReadU32(bytes.data()) : 0;
}

std::vector<double> InputWindowsTest::StageValues() const {
    std::vector<double> values;
    for (std::uint32_t i = 0; i < stages.Count(); ++i)
        values.push_back(stages[i]);
    return values;
}

std::vector<std::string> InputWindowsTest::Spellings() const {
    std::vector<std::string> out;
    for (std::uint32_t i = 0; i < records.Count(); ++i)
        out.emplace_back(records[i].spelling);
    return out;
}

void InputWindowsTest::AddItems(int count, const std::string& prefix) {
    // Read once, so that the distance between two items depends on i alone.
    const double now = QKNow();
    for (int i = 0; i < count; ++i) {
        clsRecord item;
        item.SetTexts(prefix + std::to_string(i), "q" + std::to_string(i), "a" + std::to_string(i));
        // A second apart, so that the collection order is the order of i.
        item.nextTime = now + i * kSecond;
        records.Add(item);
    }
}

QStringList InputWindowsTest::MemoLines(const QPlainTextEdit* memo) {
    return QKTextLines(memo->toPlainText());
}

std::string InputWindowsTest::NewLines(int from, int count, const char* lineEnd) {
    std::string text;
    // The line end follows the last line too: from 2, count 1 and "\n" give "w2\tq2\ta2\n".
    for (int i = from; i < from + count; ++i)
        text += "w" + std::to_string(i) + "\tq" + std::to_string(i) + "\ta" + std::to_string(i) + lineEnd;
    return text;
}
