#pragma once

#include "QKDynamicArray.h"

#include <cstdint>
#include <string>
#include <string_view>

class clsQKStages;

// One study item. Its three texts are code-page bytes with a NUL behind them, each in a block of its own
// from the memory block service (or inside the shared text block of a load), and owned by the item.
class clsRecord final {
public:
    double nextTime = 0.0;
    char* spelling = nullptr;
    char* question = nullptr;
    char* answer = nullptr;
    std::int32_t stage = 0;

    clsRecord() = default;
    clsRecord(const clsRecord&) = delete;
    clsRecord& operator=(const clsRecord&) = delete;
    ~clsRecord() { ReleaseTexts(); }

    void Init();
    void ReleaseTexts();
    // Duplicates the other item's texts; false (and no texts) when memory runs out.
    bool CopyFrom(const clsRecord& other);
    // Gives the item its own copies of these texts, as the builders of new items do.
    bool SetTexts(std::string_view newSpelling, std::string_view newQuestion, std::string_view newAnswer);

    // The file form: next time, three length-prefixed texts without NUL, stage.
    void WriteTo(std::string& out) const;
    // Bytes of the item's file form at data[offset...], or 0 when it runs past size.
    static std::size_t FileFormSize(const char* data, std::size_t size, std::size_t offset);
    // Reads a file form already checked by FileFormSize; the texts are placed one after another at arena.
    void ReadFrom(const char*& cursor, char*& arena);

    // Case-insensitive under the user's locale; an empty key occurs in every spelling.
    bool SpellingContains(const char* key) const;
    bool SpellingEquals(const char* key) const;

    void SetForgot(const clsQKStages& stages, double now);
    // -1 when the item has just passed the last stage, otherwise 0.
    int SetRemembered(const clsQKStages& stages, double now);
    // Moves a due item to the last stage; false when it is not due.
    bool SetGoodRemembered(const clsQKStages& stages, double now);
};

// The form in which spellings are compared: upper case under the user's locale, so that equal keys mean
// equal spellings whatever their letter case.
std::string QKSpellingKey(std::string_view spelling);

template <> struct QKElementTraits<clsRecord> {
    static double Key(const clsRecord& record) { return record.nextTime; }
    static bool CopyInto(clsRecord* storage, const clsRecord& record) {
        std::construct_at(storage);
        return storage->CopyFrom(record);
    }
    static void Release(clsRecord& record) { record.ReleaseTexts(); }
};
