#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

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

// A settings file holds 44 bytes of fields and, among them, the background picture path of at most 2999
// bytes.
inline constexpr std::size_t QKFixedSettingsBytes = 44;
inline constexpr std::uint32_t QKMaxPictureBytes = 2999;
// The bytes of a settings file hold every field and the whole picture path that they announce.
bool QKSettingsBytesWhole(std::string_view bytes);
