// Any bytes as a record file: a load either takes the whole file or nothing, what it took survives a save
// and a reload unchanged, and review answers and edits on it keep the stage counts right.

#include "FuzzSupport.h"
#include "engine/QKReviewRules.h"
#include "store/QKMemoryManager.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const clsQKStages& stages = DefaultStageTable();
    const std::size_t liveBefore = QKMemory().LiveBlockCount();
    const std::string path = FuzzPath("items.wrd");
    WriteBytes(path, std::string_view(reinterpret_cast<const char*>(data), size));
    {
        clsRecordArray loaded;
        loaded.AttachFile(path, true);
        const QKLoadResult result = loaded.LastLoadResult();
        if (result != QKLoadResult::Loaded) {
            QK_FUZZ_CHECK(loaded.Count() == 0);
            QK_FUZZ_CHECK(result == (size < 4 ? QKLoadResult::TooShort : QKLoadResult::Damaged));
            CheckStageCounts(loaded);
        } else {
            const std::uint32_t count = loaded.Count();
            QK_FUZZ_CHECK(size >= 4 + 24 * static_cast<std::size_t>(count));
            CheckStageCounts(loaded);

            // The fuzzer's file goes first, so the reload can only find what the save wrote.
            RemoveFile(path);
            QK_FUZZ_CHECK(loaded.SaveToFile());
            clsRecordArray reloaded;
            reloaded.AttachFile(path, true);
            QK_FUZZ_CHECK(reloaded.LastLoadResult() == QKLoadResult::Loaded);
            CheckSameItems(loaded, reloaded);
            CheckStageCounts(reloaded);
            reloaded.Clear();

            // Whatever the file held (stages out of range, times out of order or no number at all), the
            // review answers move items and never lose or duplicate one.
            QKReview::RememberedFirst(loaded, stages, kFuzzNow);
            QKReview::ForgotFirst(loaded, stages, kFuzzNow);
            QKReview::GoodRememberedFirst(loaded, stages, kFuzzNow);
            QK_FUZZ_CHECK(loaded.Count() == count);
            CheckStageCounts(loaded);

            clsRecord fresh;
            QK_FUZZ_CHECK(fresh.SetTexts("qk fuzz spelling", "question", "answer"));
            fresh.nextTime = kFuzzNow;
            const bool added = loaded.Add(fresh);
            QK_FUZZ_CHECK(loaded.Count() == count + (added ? 1 : 0));
            QK_FUZZ_CHECK(added != (loaded.FindEqual(fresh.spelling) < 0));
            QK_FUZZ_CHECK(loaded.DeleteAt(0) == (loaded.Count() > 0 || added));
            CheckStageCounts(loaded);
        }
        loaded.Clear();
    }
    QK_FUZZ_CHECK(QKMemory().LiveBlockCount() == liveBefore);
    return 0;
}
