#pragma once

#include "QKAppearanceSettings.h"

#include <cstdint>
#include <string>

class clsRecordArray;
class clsQKStages;

// One learner's user data file set: the record file, the stage file and the settings file, named from
// one path, created, loaded and saved together.
class clsQKLexoradManager final {
public:
    // The longest background picture path a settings file may carry.
    static constexpr std::uint32_t MaxPictureBytes = 2999;

    clsQKLexoradManager(clsRecordArray& records, clsQKStages& stages, QKAppearanceSettings& settings);
    clsQKLexoradManager(const clsQKLexoradManager&) = delete;
    clsQKLexoradManager& operator=(const clsQKLexoradManager&) = delete;
    ~clsQKLexoradManager();

    void SetPaths(const std::string& path);
    bool CreateFileSet();
    // False when the stage table comes out empty or the record file exists but is damaged or unreadable;
    // such a set must not be saved, or its files would be overwritten with what was partly read.
    bool LoadFileSet();
    // False when any of the three files could not be written; each one that could not keeps its old
    // contents.
    bool SaveFileSet();

    const std::string& RecordFileName() const { return m_recordFileName; }
    const std::string& StageFileName() const { return m_stageFileName; }
    const std::string& SettingsFileName() const { return m_settingsFileName; }
    // "0" (or empty) means no picture.
    const std::string& BackgroundImagePath() const { return m_backgroundImagePath; }
    void SetBackgroundImagePath(const std::string& path) { m_backgroundImagePath = path; }

    bool UserDataOpen() const { return m_userDataOpen; }
    void SetUserDataOpen(bool open) { m_userDataOpen = open; }

    // The whole text of the last file opened in the input window, NUL-ended, or none.
    char*& InputFileBuffer() { return m_inputFileBuffer; }

    // The settings file form of the current settings: 44 bytes plus the picture path.
    std::string SettingsBytes() const;
    // Takes the settings from a settings file form; false (nothing changed) when it is too short or its
    // picture path is too long.
    bool ReadSettingsBytes(const std::string& bytes);

private:
    clsRecordArray& m_records;
    clsQKStages& m_stages;
    QKAppearanceSettings& m_settings;
    std::string m_recordFileName;
    std::string m_stageFileName;
    std::string m_backgroundImagePath;
    std::string m_settingsFileName;
    char* m_inputFileBuffer = nullptr;
    bool m_userDataOpen = false;
};
