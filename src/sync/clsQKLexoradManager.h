#pragma once

#include "store/QKAppearanceSettings.h"
#include "store/QKBlockAllocator.h"
#include "store/QKChangeList.h"
#include "store/QKDateTime.h"
#include "store/QKFileIO.h"
#include "store/QKHistoryFile.h"
#include "store/QKRecordChange.h"
#include "store/QKRecordFileItems.h"
#include "store/QKSetJournal.h"
#include "sync/QKNewestMerge.h"
#include "sync/QKSetLock.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

class clsRecordArray;
class clsQKStages;
class clsRecord;
struct QKConflictCopy;

// A synchroniser's conflict copy of one of the set's files, and what became of it.
struct QKConflictCopyReport {
    std::string path;
    std::string maker;
    // Cannot be read: it is left where it is.
    bool unreadable = false;
    // Where it was moved once merged; empty while it is still beside the set.
    std::string movedTo;
    QKMergeCounts items;
    std::uint32_t historyEntries = 0;
    bool stagesTaken = false;
    bool settingsTaken = false;
};

// What the last save did, for the windows to tell the learner.
struct QKSaveReport {
    // The file that could not be written and the system's reason; empty when every file was written.
    std::string failedFile;
    QKWriteError error;
    // The record file was changed by another program and can no longer be read, so nothing was written.
    bool unreadableThere = false;
    // Files changed on disk since they were read were merged with this program's changes: what came from
    // there.
    bool merged = false;
    std::uint32_t itemsAddedThere = 0;
    std::uint32_t itemsChangedThere = 0;
    std::uint32_t itemsRemovedThere = 0;
    // Items changed there too, but earlier than here: the change made here stands.
    std::uint32_t itemsOlderThere = 0;
    bool stagesTakenFromThere = false;
    bool settingsTakenFromThere = false;
    std::vector<QKConflictCopyReport> conflictCopies;
    // The day's copy of the set could not be made in this folder, for this reason; the files were saved
    // all the same.
    std::string dailyCopyFolder;
    QKWriteError dailyCopyError;
};

// One learner's user data file set: the record file, the stage file and the settings file, named from
// one path, created, loaded and saved together, and shared by every computer that syncs their folder.
// Beside them it keeps files of this computer's own: a lock, so that one program at a time writes the set
// here, a journal of the changes since the last save, so that no answer waits for a save to be safe, and
// the learner's history of answers, which outlives saves. Whenever two versions of the set meet (a journal
// after a crash, a file changed on disk, a synchroniser's conflict copy), each item takes the version that
// was changed last, as the histories of every computer tell.
class clsQKLexoradManager final {
public:
    // The longest background picture path a settings file may carry.
    static constexpr std::uint32_t MaxPictureBytes = QKMaxPictureBytes;

    clsQKLexoradManager(clsRecordArray& records, clsQKStages& stages, QKAppearanceSettings& settings);
    clsQKLexoradManager(const clsQKLexoradManager&) = delete;
    clsQKLexoradManager& operator=(const clsQKLexoradManager&) = delete;
    ~clsQKLexoradManager();

    void SetPaths(const std::string& path);
    bool CreateFileSet();
    // False when the stage table comes out empty or a file of the set exists but is damaged or unreadable;
    // such a set must not be saved, or its files would be overwritten with what was partly read. The
    // journal's changes are brought back over what the files hold, where nothing newer came meanwhile.
    bool LoadFileSet();
    // How many items the last load brought back from the journal of a session that ended unsaved.
    std::uint32_t BroughtBack() const { return m_broughtBack; }
    // False when a file could not be written (LastSave() tells which and why); each one that could not
    // keeps its old contents, and the changes stay in memory and in the journal. Files that another
    // program or computer changed since they were read, and the synchronisers' conflict copies of them,
    // are merged with this program's changes first; the copies then go to the set's backups.
    bool SaveFileSet();
    // Saves the set under another record file name, which from then on is the set's, for a set that cannot
    // be written where it is. Files at that name are replaced, as the learner chose; nothing of them is
    // merged. The set left behind keeps what it last saved, and its journal.
    bool SaveFileSetAs(const std::string& path);
    // Changes since the last save that no journal holds: leaving without a save loses them.
    bool UnjournaledChanges() const { return m_journaled < m_changes.Size(); }
    // Files changed on disk since they were read, or conflict copies beside the set: a save would merge.
    bool ChangedOutside() const;
    // Takes back a new set whose first save failed, so that a set is made whole or not at all.
    void RemoveFileSet();
    // Writes the stage file alone, as the stage editor does.
    bool SaveStageFile();
    const QKSaveReport& LastSave() const { return m_lastSave; }

    // Holds the set of that record file for writing; see QKSetLock.
    QKSetLock::Result LockSet(const std::string& recordFile,
                              std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    const QString& LockHolder() const { return m_lock.Holder(); }
    void UnlockSet() { m_lock.Unlock(); }

    // Changes made between Begin and End reach the journal as one entry when the outermost group ends,
    // so that a change made of several steps is never replayed half done, and an import is not synced
    // item by item.
    void BeginChanges();
    void EndChanges();
    // Why the last journal entry could not be written; ok after one that was.
    QKWriteError JournalError() const { return m_journalError; }
    std::string JournalFileName() const;
    // This computer's journal of the set is one that this version cannot read (a newer version's): it is
    // left as it is, and no change is made safe in it.
    bool JournalRefused() const { return m_journal.Refused(); }

    // This computer's history beside the set, which the study flow feeds; see QKHistoryWriter.
    QKHistoryWriter& History() { return m_history; }
    std::string HistoryFileName() const;
    // The histories of every computer that studied the set, this one's always among them.
    std::vector<std::string> HistoryFileNames() const;
    // Tells the history, at the next save, of an item that came in with an import, so that a merge knows
    // when it came.
    void RecordImported(const clsRecord& item);

    // Where the daily copies go; the learner's data folder unless a test says otherwise.
    void SetBackupRoot(std::string root) { m_backupRoot = std::move(root); }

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
    enum FileIndex { Records, Stages, Settings };
    struct Sources;
    void OnChange(QKRecordChange::Kind kind, const clsRecord& item);
    // The local time of a change or an imported item.
    double ChangeTime();
    void FlushJournal();
    void ForgetOpenSet();
    void StartFromDisk();
    void ReplayJournals();
    std::string SharedJournalFileName() const;
    QKChangeTimes TimesFor(const std::unordered_set<std::string>& spellings) const;
    // paired: how theirs differs from the items as they are, or none to pair them anew. changedHere: what
    // this program changed since it read the file theirs replaced, or none for a version beside it. False,
    // with nothing taken, where that file is no longer whole.
    bool MergeRecords(QKRecordFileItems& theirs, const QKVersionDifference* paired,
                      const QKChangeTimes& times, const std::unordered_set<std::string>* changedHere,
                      QKMergeCounts& counts);
    // withCopies: the synchronisers' conflict copies too, which a later round of the same save has merged.
    bool MergeFromOutside(bool withCopies);
    // Writes the three files, each only while it is still the version seen; false when one could not be
    // written (the save report tells) or was changed meanwhile, even just after it was written.
    bool WriteFiles(const std::array<QKFileStamp, 3>& seen);
    void MergeStageTable(const std::string& path, bool& taken);
    void MergeSettings(const std::string& path, bool& taken);
    std::uint32_t MergeHistory(const std::string& path);
    void KeepMergedCopies();
    void MakeDailyCopy();
    std::vector<QKConflictCopy> NewConflictCopies() const;
    bool Fail(FileIndex file, QKWriteError error);
    const std::string& FileName(FileIndex file) const;

    clsRecordArray& m_records;
    clsQKStages& m_stages;
    QKAppearanceSettings& m_settings;
    std::string m_recordFileName;
    std::string m_stageFileName;
    std::string m_backgroundImagePath;
    std::string m_settingsFileName;
    char* m_inputFileBuffer = nullptr;
    bool m_userDataOpen = false;

    QKSetLock m_lock;
    QKSetJournal m_journal;
    QKHistoryWriter m_history;
    // Every change since the set was last read or written whole: what a merge puts on top of the files of
    // another program, and what the journal holds (up to m_journaled).
    QKChangeList m_changes;
    std::size_t m_journaled = 0;
    // Encoded, as they go to the history file.
    QKBlockString m_importedItems;
    int m_groupDepth = 0;
    // The time zone as it was when the outermost group of changes began.
    QKLocalClock m_clock;
    std::uint32_t m_broughtBack = 0;
    // When this program last read or wrote the files: changes made there after it are another's.
    double m_seenAt = 0.0;
    // The shared journal of an older version, as it was read; removed after the first save.
    QKFileStamp m_sharedJournal;
    // Conflict copies that could not be read, as they were then: named once, not at every look.
    std::map<std::string, QKFileStamp> m_unreadableCopies;
    QKWriteError m_journalError;
    // The files as this program last read or wrote them.
    std::array<QKFileStamp, 3> m_stamps{};
    std::string m_settingsAsRead;
    std::string m_backupRoot;
    QKSaveReport m_lastSave;
};

// Makes the changes of its lifetime one journal entry.
class QKChangeGroup final {
public:
    explicit QKChangeGroup(clsQKLexoradManager& manager) : m_manager(manager) { m_manager.BeginChanges(); }
    QKChangeGroup(const QKChangeGroup&) = delete;
    QKChangeGroup& operator=(const QKChangeGroup&) = delete;
    ~QKChangeGroup() { m_manager.EndChanges(); }

private:
    clsQKLexoradManager& m_manager;
};
