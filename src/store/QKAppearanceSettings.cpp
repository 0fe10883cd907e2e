/*
 * Checks the length of a settings file against the picture path length stored at byte 4.
 */
#include "store/QKAppearanceSettings.h"

#include "store/QKFileIO.h"

bool QKSettingsBytesWhole(std::string_view bytes) {
    if (bytes.size() < QKFixedSettingsBytes)
        return false;
    const std::uint32_t length = QKReadU32(bytes.data() + 4);
    // A path of 10 bytes needs 54 in all; bytes beyond that are accepted.
    return length <= QKMaxPictureBytes && bytes.size() >= QKFixedSettingsBytes + length;
}
