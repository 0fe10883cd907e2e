#include "clsQKLexoradManager.h"

#include "QKFileIO.h"
#include "QKFileNames.h"
#include "clsQKStages.h"
#include "clsRecordArray.h"

namespace {

constexpr std::size_t kFixedSettingsBytes = 44;

} // namespace

clsQKLexoradManager::clsQKLexoradManager(clsRecordArray& records, clsQKStages& stages,
                                         QKAppearanceSettings& settings)
    : m_records(records), m_stages(stages), m_settings(settings) {}

clsQKLexoradManager::~clsQKLexoradManager() = default;

void clsQKLexoradManager::SetPaths(const std::string& path) {
    m_recordFileName = path;
    m_stageFileName = QKDerivedFileName(path, ".stg");
    m_userDataOpen = true;
    m_settingsFileName = QKDerivedFileName(path, ".cfg");
}

bool clsQKLexoradManager::CreateFileSet() {
    m_records.Clear();
    m_records.AttachFile(m_recordFileName, false);
    m_stages.Clear();
    m_stages.AttachFile(m_stageFileName, false);
    return true;
}

bool clsQKLexoradManager::LoadFileSet() {
    m_records.Clear();
    m_records.ResetStageCounts();
    m_records.AttachFile(m_recordFileName, true);
    m_stages.Clear();
    m_stages.AttachFile(m_stageFileName, true);

    const QKLoadResult records = m_records.LastLoadResult();
    if (records == QKLoadResult::Damaged || records == QKLoadResult::Unreadable || m_stages.Count() == 0)
        return false;

    const QKFileBytes file = QKReadFile(m_settingsFileName, kFixedSettingsBytes + MaxPictureBytes);
    if (file.status != QKReadStatus::Ok || !ReadSettingsBytes(file.bytes))
        m_backgroundImagePath = "0";
    return true;
}

bool clsQKLexoradManager::SaveFileSet() {
    const bool records = m_records.SaveToFile();
    const bool stages = m_stages.SaveToFile();
    const bool settings = QKWriteFileAtomically(m_settingsFileName, SettingsBytes());
    return records && stages && settings;
}

std::string clsQKLexoradManager::SettingsBytes() const {
    const std::string path = m_backgroundImagePath == "0" ? std::string() : m_backgroundImagePath;
    std::string bytes;
    bytes.reserve(kFixedSettingsBytes + path.size());
    QKAppendU32(bytes, static_cast<std::uint32_t>(m_settings.startupTip));
    QKAppendU32(bytes, static_cast<std::uint32_t>(path.size()));
    bytes += path;
    for (const std::uint32_t value :
         {m_settings.spellingFontSize, m_settings.questionFontSize, m_settings.answerFontSize,
          m_settings.spellingFontColor, m_settings.questionFontColor, m_settings.answerFontColor,
          m_settings.spellingBackColor, m_settings.questionBackColor, m_settings.answerBackColor})
        QKAppendU32(bytes, value);
    return bytes;
}

bool clsQKLexoradManager::ReadSettingsBytes(const std::string& bytes) {
    if (bytes.size() < kFixedSettingsBytes)
        return false;
    const std::uint32_t length = QKReadU32(bytes.data() + 4);
    if (length > MaxPictureBytes || bytes.size() < kFixedSettingsBytes + length)
        return false;
    const char* at = bytes.data();
    m_settings.startupTip = static_cast<std::int32_t>(QKReadU32(at));
    m_backgroundImagePath.assign(at + 8, length);
    at += 8 + length;
    for (std::uint32_t* value :
         {&m_settings.spellingFontSize, &m_settings.questionFontSize, &m_settings.answerFontSize,
          &m_settings.spellingFontColor, &m_settings.questionFontColor, &m_settings.answerFontColor,
          &m_settings.spellingBackColor, &m_settings.questionBackColor, &m_settings.answerBackColor}) {
        *value = QKReadU32(at);
        at += 4;
    }
    return true;
}
