// Any text file as import lines, read into a small stored set. The first byte chooses the words limit, the
// regional settings and the code page. Whatever the lines hold, the set keeps its order, its distinct
// spellings and right stage counts, the limit is kept, and the result survives a save and a reload.

#include "FuzzSupport.h"
#include "store/ImportFormat.h"
#include "store/QKCodePage.h"
#include "store/QKConvertError.h"
#include "store/QKInputText.h"
#include "store/QKMemoryManager.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <cmath>
#include <set>

namespace {

const QLocale& LocaleOf(int choice) {
    static const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                      QLocale(QLocale::German, QLocale::Germany),
                                      QLocale(QLocale::Chinese, QLocale::China)};
    return locales[choice & 3];
}

const std::string& StoredSet() {
    static const std::string bytes = [] {
        std::string out("\x04\x00\x00\x00", 4);
        AppendRecord(out, kFuzzNow - 10.0, "apple", "a fruit", "\xE8\x8B\xB9\xE6\x9E\x9C", 3);
        AppendRecord(out, kFuzzNow, "Stra\u00DFe", "a street", "\xE8\xA1\x97", 0);
        AppendRecord(out, kFuzzNow + 5.0, "naive", "", "x", 12);
        AppendRecord(out, kFuzzNow + 6.0, "caf\xE9", "Latin-1", "", 1);
        return out;
    }();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const clsQKStages& stages = DefaultStageTable();
    const std::uint8_t choice = data[0];
    const std::int64_t limit = static_cast<std::int8_t>(choice) >> 3;
    QKCodePage::SetName((choice & 4) != 0 ? "GBK" : "UTF-8");
    const QKImportEnvironment environment{LocaleOf(choice), [] { return kFuzzNow; }};
    // The lines as a file gives them; a stored spelling that is no text in the code page is what old sets
    // and sets from other systems bring along.
    const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
    const QKCodePageFile read = QKReadCodePageFile(file);
    const std::vector<std::string> lines(read.lines.begin(), read.lines.end());
    // Bytes taken as they are must give the lines that decoding and converting gives.
    QK_FUZZ_CHECK(lines == QKCodePageLines(QKDecodeTextFile(file).text));

    const std::size_t liveBefore = QKMemory().LiveBlockCount();
    const std::string path = FuzzPath("import.wrd");
    WriteBytes(path, StoredSet());
    {
        clsRecordArray records;
        records.AttachFile(path, true);
        QK_FUZZ_CHECK(records.Count() == 4);
        const std::uint32_t stageZeroBefore = records.StageCount(0);

        std::uint32_t added = 0;
        bool converted = true;
        try {
            added = ImportText(lines, limit, records, stages, environment);
        } catch (const QKConvertError& error) {
            converted = false;
            QK_FUZZ_CHECK(error.line >= 1 && static_cast<std::size_t>(error.line) <= lines.size());
            const QString message = error.Message();
            QK_FUZZ_CHECK(!message.isEmpty() && message.size() < 1000);
            for (const QChar c : message)
                QK_FUZZ_CHECK(c.category() != QChar::Other_Control);
        }
        const std::uint32_t stageZeroAdded = records.StageCount(0) - stageZeroBefore;
        if (converted)
            QK_FUZZ_CHECK(added == stageZeroAdded);
        if (limit > 0)
            QK_FUZZ_CHECK(stageZeroAdded <= limit);
        QK_FUZZ_CHECK(records.Count() >= 4 && records.Count() - 4 <= lines.size());

        CheckStageCounts(records);
        std::set<std::string> keys;
        for (std::uint32_t i = 0; i < records.Count(); ++i) {
            QK_FUZZ_CHECK(records[i].stage >= 0 && records[i].stage < 13);
            QK_FUZZ_CHECK(keys.insert(QKSpellingKey(records[i].spelling)).second);
            if (i > 0 && !std::isnan(records[i - 1].nextTime) && !std::isnan(records[i].nextTime))
                QK_FUZZ_CHECK(records[i - 1].nextTime <= records[i].nextTime);
        }
        for (const char* stored : {"apple", "Stra\u00DFe", "naive", "caf\xE9"})
            QK_FUZZ_CHECK(records.FindEqual(stored) >= 0);

        QK_FUZZ_CHECK(records.SaveToFile());
        clsRecordArray reloaded;
        reloaded.AttachFile(path, true);
        QK_FUZZ_CHECK(reloaded.LastLoadResult() == QKLoadResult::Loaded);
        CheckSameItems(records, reloaded);
        CheckStageCounts(reloaded);
        reloaded.Clear();
        records.Clear();
    }
    QK_FUZZ_CHECK(QKMemory().LiveBlockCount() == liveBefore);
    return 0;
}
