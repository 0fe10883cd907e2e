// Any bytes as a settings file: they are taken whole or leave the settings as they were, what was taken is
// written back exactly, and a file set whose settings file holds them still opens.

#include "FuzzSupport.h"
#include "store/QKAppearanceSettings.h"
#include "store/QKFileIO.h"
#include "store/QKMemoryManager.h"
#include "sync/clsQKLexoradManager.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <cstring>

namespace {

constexpr std::size_t kFixedBytes = 44;

std::uint32_t U32At(std::string_view bytes, std::size_t at) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// What a well-formed settings file says, or false when it is too short or its picture path too long.
bool Expected(std::string_view bytes, QKAppearanceSettings& settings, std::string& picture) {
    if (bytes.size() < kFixedBytes)
        return false;
    const std::uint32_t length = U32At(bytes, 4);
    if (length > clsQKLexoradManager::MaxPictureBytes || bytes.size() < kFixedBytes + length)
        return false;
    settings.startupTip = static_cast<std::int32_t>(U32At(bytes, 0));
    picture.assign(bytes.substr(8, length));
    std::size_t at = 8 + length;
    for (std::uint32_t* value :
         {&settings.spellingFontSize, &settings.questionFontSize, &settings.answerFontSize,
          &settings.spellingFontColor, &settings.questionFontColor, &settings.answerFontColor,
          &settings.spellingBackColor, &settings.questionBackColor, &settings.answerBackColor}) {
        *value = U32At(bytes, at);
        at += 4;
    }
    return true;
}

void CheckReadBytes(std::string_view bytes) {
    clsRecordArray records;
    clsQKStages stages;
    QKAppearanceSettings settings;
    clsQKLexoradManager manager(records, stages, settings);
    manager.SetBackgroundImagePath("before.jpg");

    QKAppearanceSettings expected;
    std::string picture = "before.jpg";
    const bool wellFormed = Expected(bytes, expected, picture);
    QK_FUZZ_CHECK(manager.ReadSettingsBytes(std::string(bytes)) == wellFormed);
    QK_FUZZ_CHECK(settings == expected);
    QK_FUZZ_CHECK(manager.BackgroundImagePath() == picture);
    if (!wellFormed)
        return;

    // "0" is how the program says "no picture", and it is written as an empty path.
    const std::string written = manager.SettingsBytes();
    if (picture == "0") {
        QK_FUZZ_CHECK(written.size() == kFixedBytes && U32At(written, 4) == 0);
    } else {
        QK_FUZZ_CHECK(written == bytes.substr(0, kFixedBytes + picture.size()));
    }
}

void CheckFileSet(std::string_view bytes) {
    static const std::string stageBytes = [] {
        clsQKStages stages;
        stages.AttachFile(FuzzPath("default.stg"), false);
        for (const QKStage value : clsQKStages::DefaultValues()) {
            stages.SetLoaded(true);
            stages.Put(value);
        }
        QK_FUZZ_CHECK(stages.SaveToFile());
        stages.Clear();
        return ReadBytes(FuzzPath("default.stg"));
    }();
    std::string recordBytes("\x01\x00\x00\x00", 4);
    AppendRecord(recordBytes, 0.0, "abc", "", "x", 0);
    WriteBytes(FuzzPath("set.wrd"), recordBytes);
    WriteBytes(FuzzPath("set.stg"), stageBytes);
    WriteBytes(FuzzPath("set.cfg"), bytes);

    clsRecordArray records;
    clsQKStages stages;
    QKAppearanceSettings settings;
    clsQKLexoradManager manager(records, stages, settings);
    manager.SetBackupRoot(FuzzPath("backups"));
    manager.SetPaths(FuzzPath("set.wrd"));

    // A load reads no more of the file than the longest settings file can hold; a settings file that
    // cannot be read refuses the set and stays as it is.
    QKAppearanceSettings expected;
    std::string picture;
    if (!Expected(bytes.substr(0, kFixedBytes + clsQKLexoradManager::MaxPictureBytes), expected, picture)) {
        QK_FUZZ_CHECK(!manager.LoadFileSet());
        QK_FUZZ_CHECK(ReadBytes(FuzzPath("set.cfg")) == bytes);
        records.Clear();
        stages.Clear();
        return;
    }
    QK_FUZZ_CHECK(manager.LoadFileSet());
    QK_FUZZ_CHECK(records.Count() == 1 && stages.Count() == 13);
    QK_FUZZ_CHECK(settings == expected);
    QK_FUZZ_CHECK(manager.BackgroundImagePath() == picture);

    QK_FUZZ_CHECK(manager.SaveFileSet());
    const std::string saved = ReadBytes(FuzzPath("set.cfg"));
    QK_FUZZ_CHECK(saved.size() == kFixedBytes + (picture == "0" ? 0 : picture.size()));

    clsRecordArray records2;
    clsQKStages stages2;
    QKAppearanceSettings settings2;
    clsQKLexoradManager reopened(records2, stages2, settings2);
    reopened.SetBackupRoot(FuzzPath("backups"));
    reopened.SetPaths(FuzzPath("set.wrd"));
    QK_FUZZ_CHECK(reopened.LoadFileSet());
    QK_FUZZ_CHECK(settings2 == settings);
    QK_FUZZ_CHECK(reopened.BackgroundImagePath() == (picture == "0" ? std::string() : picture));
    QK_FUZZ_CHECK(records2.Count() == 1 && stages2.Count() == 13);

    records.Clear();
    stages.Clear();
    records2.Clear();
    stages2.Clear();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckReadBytes(bytes);
    const std::size_t liveBefore = QKMemory().LiveBlockCount();
    CheckFileSet(bytes);
    QK_FUZZ_CHECK(QKMemory().LiveBlockCount() == liveBefore);
    return 0;
}
