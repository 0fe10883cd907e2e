#pragma once

#include <cstdint>

// The appearance settings a file set carries in its settings file, apart from the background picture
// path, which the user-data manager holds. Colours are 0x00BBGGRR.
struct QKAppearanceSettings {
    std::int32_t startupTip = 1;
    std::uint32_t spellingFontSize = 48;
    std::uint32_t questionFontSize = 36;
    std::uint32_t answerFontSize = 48;
    std::uint32_t spellingFontColor = 0x0000FFFF;
    std::uint32_t questionFontColor = 0x00FF00FF;
    std::uint32_t answerFontColor = 0x00FFFFFF;
    std::uint32_t spellingBackColor = 0x00800000;
    std::uint32_t questionBackColor = 0x00008000;
    std::uint32_t answerBackColor = 0x00000000;

    bool operator==(const QKAppearanceSettings&) const = default;
};
