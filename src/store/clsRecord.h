#pragma once

#include "store/QKDynamicArray.h"
#include "store/QKSpellingKeys.h"

#include <cstdint>
#include <string>
#include <string_view>

// An item's contents as views of texts kept elsewhere, as an import finds them in its line.
struct QKItemView {
    std::string_view spelling;
    std::string_view question;
    std::string_view answer;
    double nextTime = 0.0;
    std::int32_t stage = 0;

    // The room that PlaceIn needs: the texts and a NUL behind each.
    std::size_t TextBytes() const { return spelling.size() + question.size() + answer.size() + 3; }
};

// One study item. Its three texts are code-page bytes with a NUL behind them, each in a block of its own
// from the memory block service (or inside a shared text block of a load or an import), and owned by the
// item.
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

    QKItemView View() const;
    // Takes the view's contents, with its texts copied one after another into room, which has the view's
    // TextBytes and lies inside a shared block.
    void PlaceIn(const QKItemView& item, char* room);

    // The file form: next time, three length-prefixed texts without NUL, stage.
    void WriteTo(std::string& out) const;
    // Reads the file form at the start of bytes, its texts whole, zero bytes and all: the size of the form,
    // or 0 when it runs past the end of bytes.
    static std::size_t ReadForm(std::string_view bytes, QKItemView& item);
    // Takes one file form at cursor, never reading past end, and leaves the texts where they are: each
    // gets its NUL where the field behind it began, which is read first. The bytes must outlive the item.
    // False when the form runs past end.
    bool TakeFrom(char*& cursor, char* end);

    // Case-insensitive under the user's locale; an empty key occurs in every spelling.
    bool SpellingContains(const char* key) const;
    bool SpellingEquals(const char* key) const;
};

template <> struct QKElementTraits<clsRecord> {
    static double Key(const clsRecord& record) { return record.nextTime; }
    static bool CopyInto(clsRecord* storage, const clsRecord& record) {
        std::construct_at(storage);
        return storage->CopyFrom(record);
    }
    static void Release(clsRecord& record) { record.ReleaseTexts(); }
};
