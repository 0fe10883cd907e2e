#pragma once

#include "store/QKAppearanceSettings.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"
#include "sync/clsQKLexoradManager.h"

#include <cstdint>
#include <string>

// The text block every string-table text passes through before it is shown.
class QKSharedTextBuffer final {
public:
    static constexpr std::uint32_t Size = 3000;
    // A block of at least minimum bytes (never less than Size); none only when memory runs out.
    char* Ensure(std::uint32_t minimum = Size);
    char* Block() const { return m_block; }
    std::uint32_t BlockSize() const { return m_size; }

private:
    char* m_block = nullptr;
    std::uint32_t m_size = 0;
};

// The objects that live for the whole process; each accessor builds its object on first use, the memory
// block service first of all so that it outlives everything holding its blocks.
clsQKStages& QKStageCollection();
clsRecordArray& QKRecordCollection();
QKAppearanceSettings& QKAppearance();
clsQKLexoradManager& QKUserDataManager();
QKSharedTextBuffer& QKSharedText();

inline constexpr const char* QKVersionText = "QKLexorad Version 2.0.0";
inline constexpr const char* QKApplicationTitle = "QK Lexorad";
// Kept as HTML, which every desktop opens without an office suite.
inline constexpr const char* QKOperationGuide = "Doc/QKLexorad Operation Guide.html";
