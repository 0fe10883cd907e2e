// Any bytes as a stage file: a load takes every value bit for bit or nothing, survives a save and a reload,
// and whatever durations it holds, review answers and import lines that use them stay sound.

#include "FuzzSupport.h"
#include "engine/QKReviewRules.h"
#include "store/ImportFormat.h"
#include "store/QKMemoryManager.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <cstring>

namespace {

// Value i begins at byte 4 + 8 * i, behind the four bytes of the count, so value 2 is held against
// bytes 20 to 27. Comparing bits also lets a NaN equal itself. The caller must first make sure
// that bytes is long enough for Count() values.
void CheckSameValues(const clsQKStages& stages, const char* bytes) {
    for (std::uint32_t i = 0; i < stages.Count(); ++i)
        QK_FUZZ_CHECK(std::memcmp(&stages[i], bytes + 4 + 8 * static_cast<std::size_t>(i), 8) == 0);
}

void ReviewWith(const clsQKStages& stages) {
    clsRecordArray records;
    records.AttachFile(FuzzPath("review.wrd"), true);
    // Two items are past due and one is due at exactly kFuzzNow. Stage 12 lies beyond the end of a
    // table with fewer than 13 values.
    const struct {
        const char* spelling;
        double nextTime;
        std::int32_t stage;
    } items[] = {{"due", kFuzzNow - 1.0, 0}, {"middle", kFuzzNow, 5}, {"last", kFuzzNow - 2.0, 12}};
    for (const auto& item : items) {
        clsRecord record;
        QK_FUZZ_CHECK(record.SetTexts(item.spelling, "question", "answer"));
        record.nextTime = item.nextTime;
        record.stage = item.stage;
        QK_FUZZ_CHECK(records.Add(record));
    }
    // Twelve answers to three items, so later answers can meet items that earlier ones have
    // already changed.
    for (int round = 0; round < 4; ++round) {
        QKReview::RememberedFirst(records, stages, kFuzzNow);
        QKReview::GoodRememberedFirst(records, stages, kFuzzNow);
        QKReview::ForgotFirst(records, stages, kFuzzNow);
    }
    QK_FUZZ_CHECK(records.Count() == 3);
    CheckStageCounts(records);
    records.Clear();

    // A stage number past the table is brought within it.
    clsRecord parsed;
    // The fixed clock gives the same result on each run. With 13 stages the 99 must come out
    // between 0 and 12; with none, it must only not be negative. A refused line is not checked.
    if (ParseImportLine("word\tquestion\tanswer\t\t99", stages,
                        QKImportEnvironment{QLocale::c(), [] { return kFuzzNow; }}, parsed))
        QK_FUZZ_CHECK(parsed.stage >= 0 &&
                      (stages.Count() == 0 || static_cast<std::uint32_t>(parsed.stage) < stages.Count()));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::size_t liveBefore = QKMemory().LiveBlockCount();
    const std::string path = FuzzPath("stages.stg");
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WriteBytes(path, bytes);
    {
        clsQKStages loaded;
        loaded.AttachFile(path, true);
        const QKLoadResult result = loaded.LastLoadResult();
        if (result != QKLoadResult::Loaded) {
            QK_FUZZ_CHECK(loaded.Count() == 0);
            QK_FUZZ_CHECK(result == (size < 4 ? QKLoadResult::TooShort : QKLoadResult::Damaged));
        } else {
            // Bytes after the last value are allowed: with a count of 3, a file of 30 bytes loads
            // and the save writes 28 of them. This check must come before CheckSameValues, which
            // relies on that length.
            QK_FUZZ_CHECK(size >= 4 + 8 * static_cast<std::size_t>(loaded.Count()));
            CheckSameValues(loaded, bytes.data());

            // With the input file gone, the bytes read back can only come from SaveToFile.
            RemoveFile(path);
            QK_FUZZ_CHECK(loaded.SaveToFile());
            const std::string saved = ReadBytes(path);
            QK_FUZZ_CHECK(saved.size() == 4 + 8 * static_cast<std::size_t>(loaded.Count()));
            QK_FUZZ_CHECK(saved == bytes.substr(0, saved.size()));
            clsQKStages reloaded;
            reloaded.AttachFile(path, true);
            QK_FUZZ_CHECK(reloaded.LastLoadResult() == QKLoadResult::Loaded &&
                          reloaded.Count() == loaded.Count());
            CheckSameValues(reloaded, bytes.data());
            reloaded.Clear();

            ReviewWith(loaded);

            // The stage editor takes a value out and puts one in.
            const std::uint32_t count = loaded.Count();
            QK_FUZZ_CHECK(loaded.RemoveAt(0) == (count > 0));
            QK_FUZZ_CHECK(loaded.Put(1.0));
            // The bounds leave open whether Put adds a value: 5 stages are 4 after the removal,
            // and 4 to 6 pass.
            QK_FUZZ_CHECK(loaded.Count() >= (count > 0 ? count - 1 : 0) && loaded.Count() <= count + 1);
        }
        loaded.Clear();
    }
    QK_FUZZ_CHECK(QKMemory().LiveBlockCount() == liveBefore);
    return 0;
}
