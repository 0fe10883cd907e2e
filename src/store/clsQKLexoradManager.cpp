/*
 * Loads, saves and merges the record, stage and settings files of one set, with a journal covering
 * the time between whole saves. Each change to the records arrives through the sink, joins
 * m_changes and is appended to the journal. Stamps taken at load and after each write show whether
 * another program has changed a file; a save then merges that version in before writing. m_changes
 * is kept until a save succeeds, because a merge replays it over the records on disk. SetPaths
 * must come before loading, creating or saving.
 */
#include "store/clsQKLexoradManager.h"

#include "store/QKBackups.h"
#include "store/QKFileNames.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <QDate>
#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace {

// Eleven values of four bytes: the startup tip, the length of the picture path, and nine font
// sizes and colours. The path itself comes on top.
constexpr std::size_t kFixedSettingsBytes = 44;

// Leaves the spelling out, as the caller has already matched the two items by it. Question and
// answer must not be null, since strcmp reads them.
bool sameItem(const clsRecord& a, const clsRecord& b) {
    return a.nextTime == b.nextTime && a.stage == b.stage && std::strcmp(a.question, b.question) == 0 &&
           std::strcmp(a.answer, b.answer) == 0;
}

} // namespace

clsQKLexoradManager::clsQKLexoradManager(clsRecordArray& records, clsQKStages& stages,
                                         QKAppearanceSettings& settings)
    : m_records(records), m_stages(stages), m_settings(settings), m_backupRoot(QKBackups::DefaultRoot()) {
    // The sink holds this object's address, so the records must outlive the manager, and the
    // destructor has to take the sink away again.
    m_records.SetChangeSink([this](QKRecordChange&& change) { OnChange(std::move(change)); });
}

clsQKLexoradManager::~clsQKLexoradManager() {
    m_records.SetChangeSink({});
}

// Only sets names; the journal stays bound to its former path until LoadFileSet or StartFromDisk
// binds it anew.
void clsQKLexoradManager::SetPaths(const std::string& path) {
    m_recordFileName = path;
    m_stageFileName = QKDerivedFileName(path, ".stg");
    m_userDataOpen = true;
    m_settingsFileName = QKDerivedFileName(path, ".cfg");
    m_history.SetPath(path.empty() ? std::string() : HistoryFileName());
}

std::string clsQKLexoradManager::JournalFileName() const {
    return QKDerivedFileName(m_recordFileName, ".jnl");
}

std::string clsQKLexoradManager::HistoryFileName() const {
    return QKDerivedFileName(m_recordFileName, ".log");
}

const std::string& clsQKLexoradManager::FileName(FileIndex file) const {
    switch (file) {
    case Records:
        return m_recordFileName;
    case Stages:
        return m_stageFileName;
    case Settings:
        break;
    }
    return m_settingsFileName;
}

// What is on disk now is what this program has seen; only later changes there are another program's.
void clsQKLexoradManager::StartFromDisk() {
    for (const FileIndex file : {Records, Stages, Settings})
        m_stamps[file] = QKStampOf(FileName(file));
    // Kept to tell later whether the settings were changed here: TakeSettingsFromDisk takes the
    // other version only while these bytes are still the same.
    m_settingsAsRead = SettingsBytes();
    m_journal.SetPath(JournalFileName());
    m_journalError = {};
}

bool clsQKLexoradManager::CreateFileSet() {
    m_records.Clear();
    m_records.AttachFile(m_recordFileName, false);
    m_stages.Clear();
    m_stages.AttachFile(m_stageFileName, false);
    m_changes.clear();
    m_journaled = 0;
    StartFromDisk();
    return true;
}

// A false return comes before the stamps are taken and the journal is replayed, and by then the
// records and stages held before are gone. A missing record file is no failure, but a stage table
// without entries is.
bool clsQKLexoradManager::LoadFileSet() {
    // Bound before anything else, so that no change can ever reach the journal of the set left behind.
    m_journal.SetPath(JournalFileName());
    m_records.Clear();
    m_records.ResetStageCounts();
    m_records.AttachFile(m_recordFileName, true);
    m_stages.Clear();
    m_stages.AttachFile(m_stageFileName, true);
    m_changes.clear();
    m_journaled = 0;

    const QKLoadResult records = m_records.LastLoadResult();
    if (records == QKLoadResult::Damaged || records == QKLoadResult::Unreadable || m_stages.Count() == 0)
        return false;

    // A settings file that is there but cannot be read is damage like any other: saving defaults over it
    // would lose the learner's settings.
    const QKFileBytes file = QKReadFile(m_settingsFileName, kFixedSettingsBytes + MaxPictureBytes);
    // "0" stands for no picture; SettingsBytes writes it as a path of length zero.
    if (file.status == QKReadStatus::Missing)
        m_backgroundImagePath.assign(1,
                                     '0'); // not = "0", which GCC 12 misreads as an overlapping copy at -O2
    else if (file.status != QKReadStatus::Ok || !ReadSettingsBytes(file.bytes))
        return false;

    // Must follow the reading of the settings, so that the bytes remembered for comparison are
    // those just loaded.
    StartFromDisk();
    QKSetJournal::Contents journal = QKSetJournal::Read(JournalFileName());
    m_records.ApplyChanges(journal.changes);
    // The replayed changes are not in the record file yet, so a later merge needs them too.
    // Counting them all as journaled keeps them from being appended a second time.
    m_changes = std::move(journal.changes);
    m_journaled = m_changes.size();
    return true;
}

void clsQKLexoradManager::OnChange(QKRecordChange&& change) {
    m_changes.push_back(std::move(change));
    // Inside a group the change only waits in m_changes; the EndChanges that closes the outermost
    // group writes all of them as one entry. A call of EndChanges without an open group does
    // nothing.
    if (m_groupDepth == 0)
        FlushJournal();
}

void clsQKLexoradManager::EndChanges() {
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        FlushJournal();
}

// Writes the changes from m_journaled onwards. With five changes and three journaled, the entry
// holds the last two; if it fails, m_journaled stays at three and the next flush tries those two
// again along with any newer ones.
void clsQKLexoradManager::FlushJournal() {
    if (m_journaled >= m_changes.size() || m_recordFileName.empty())
        return;
    const std::vector<QKRecordChange> entry(m_changes.begin() + static_cast<std::ptrdiff_t>(m_journaled),
                                            m_changes.end());
    m_journalError = m_journal.Append(entry);
    if (m_journalError.ok())
        m_journaled = m_changes.size();
}

// Replays this program's changes over the records now on disk and takes the result as its own
// list. False means that a file is there but cannot be loaded; the records here are then
// untouched.
bool clsQKLexoradManager::MergeRecordsFromDisk() {
    clsRecordArray disk;
    disk.AttachFile(m_recordFileName, true);
    const QKLoadResult result = disk.LastLoadResult();
    // A record file that has gone (or is being replaced) takes nothing from here: its absence is no
    // reason to drop every item.
    if (result == QKLoadResult::Missing || result == QKLoadResult::TooShort) {
        disk.Clear();
        return true;
    }
    if (result != QKLoadResult::Loaded) {
        disk.Clear();
        return false;
    }
    disk.ApplyChanges(m_changes);

    // Keys and pointers lead into m_records, so all counting must be done before SwapItems and
    // Clear take those items away. Of several items with one spelling, the first is kept here.
    std::unordered_map<std::string_view, const clsRecord*> ours;
    ours.reserve(m_records.Count());
    for (std::uint32_t i = 0; i < m_records.Count(); ++i)
        ours.emplace(m_records[i].spelling, &m_records[i]);
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < disk.Count(); ++i) {
        const auto found = ours.find(disk[i].spelling);
        if (found == ours.end()) {
            ++m_lastSave.itemsAddedThere;
        } else {
            ++kept;
            if (!sameItem(*found->second, disk[i]))
                ++m_lastSave.itemsChangedThere;
        }
    }
    // With a, b and c here and b, a changed c and d on disk after the replay, one item was added,
    // one changed, and 3 - 2 = 1 removed.
    m_lastSave.itemsRemovedThere = static_cast<std::uint32_t>(ours.size()) - kept;
    m_records.SwapItems(disk);
    disk.Clear();
    m_lastSave.merged = true;
    return true;
}

void clsQKLexoradManager::TakeStagesFromDisk() {
    // The stage editor writes its table at once, so a table changed here is on disk already unless its
    // save failed; then this program's table wins.
    clsQKStages disk;
    disk.AttachFile(m_stageFileName, true);
    // An empty table is not taken over: without stages no answer would have an effect, and
    // LoadFileSet would refuse the set.
    if (disk.LastLoadResult() == QKLoadResult::Loaded && disk.Count() > 0 && !m_stages.Modified()) {
        std::vector<double> values;
        for (std::uint32_t i = 0; i < disk.Count(); ++i)
            values.push_back(disk[i]);
        m_stages.Clear();
        m_stages.SetLoaded(true);
        for (const double value : values)
            m_stages.Append(value);
        m_lastSave.stagesTakenFromThere = true;
        m_lastSave.merged = true;
    }
    disk.Clear();
}

void clsQKLexoradManager::TakeSettingsFromDisk() {
    // Settings changed here win over those on disk; SaveFileSet then writes them over the other
    // version.
    if (SettingsBytes() != m_settingsAsRead)
        return;
    const QKFileBytes file = QKReadFile(m_settingsFileName, kFixedSettingsBytes + MaxPictureBytes);
    if (file.status == QKReadStatus::Ok && ReadSettingsBytes(file.bytes)) {
        m_lastSave.settingsTakenFromThere = true;
        m_lastSave.merged = true;
    }
}

// Overwrites any earlier failure, so a caller that wants the first one kept must look at
// failedFile before calling. The flush gives changes that the journal lacks another chance to
// reach the disk when the save has failed.
bool clsQKLexoradManager::Fail(FileIndex file, QKWriteError error) {
    m_lastSave.failedFile = FileName(file);
    m_lastSave.error = error;
    FlushJournal();
    return false;
}

// The merges come first, then the daily copy, then the writes. The journal goes last and only if
// all three files were written; after a failure it stays, and so does m_changes for the next
// attempt.
bool clsQKLexoradManager::SaveFileSet() {
    m_lastSave = {};
    // Stops before anything is written when the changed record file cannot be loaded, so that the
    // other program's version is not overwritten.
    if (QKStampOf(m_recordFileName) != m_stamps[Records] && !MergeRecordsFromDisk()) {
        m_lastSave.unreadableThere = true;
        return Fail(Records, {EIO});
    }
    if (QKStampOf(m_stageFileName) != m_stamps[Stages])
        TakeStagesFromDisk();
    if (QKStampOf(m_settingsFileName) != m_stamps[Settings])
        TakeSettingsFromDisk();

    // The copy of the day is what the files held before this program's first save of the day.
    QKBackups backups(m_recordFileName, m_backupRoot);
    const QDate today = QDate::currentDate();
    // A failed copy does not stop the save, but the older copies are then left unthinned.
    if (backups.MakeDaily(today).ok())
        backups.Thin(today);

    for (const FileIndex file : {Records, Stages, Settings})
        QKRemoveStaleTemporaries(FileName(file));
    // Each file that can be written is, so that as much as possible reaches the disk; the first failure is
    // the one reported.
    if (m_stages.SaveToFile())
        m_stamps[Stages] = QKStampOf(m_stageFileName);
    else
        Fail(Stages, m_stages.LastWriteError());
    const std::string settings = SettingsBytes();
    if (const QKWriteError error = QKWriteFileAtomically(m_settingsFileName, settings); error.ok()) {
        // Stamped anew after the write; otherwise the next save would take this program's own file
        // for another's change.
        m_stamps[Settings] = QKStampOf(m_settingsFileName);
        m_settingsAsRead = settings;
    } else if (m_lastSave.failedFile.empty()) {
        Fail(Settings, error);
    }
    if (m_records.SaveToFile())
        m_stamps[Records] = QKStampOf(m_recordFileName);
    else if (m_lastSave.failedFile.empty())
        Fail(Records, m_records.LastWriteError());
    if (!m_lastSave.failedFile.empty())
        return false;

    // The journal's changes are in the record file now; replaying them again would change nothing.
    m_journal.Clear();
    m_changes.clear();
    m_journaled = 0;
    m_journalError = {};
    return true;
}

void clsQKLexoradManager::RemoveFileSet() {
    // A journal left behind would be replayed over the next record file loaded from the same path.
    m_journal.Clear();
    for (const FileIndex file : {Records, Stages, Settings})
        QKRemoveFile(FileName(file));
    m_changes.clear();
    m_journaled = 0;
}

bool clsQKLexoradManager::SaveStageFile() {
    m_lastSave = {};
    if (!m_stages.SaveToFile())
        return Fail(Stages, m_stages.LastWriteError());
    // Without the new stamp, the next SaveFileSet would read this table back as one written
    // elsewhere.
    m_stamps[Stages] = QKStampOf(m_stageFileName);
    return true;
}

// Loading and saving do not ask for the lock themselves; holding it is up to the caller.
QKSetLock::Result clsQKLexoradManager::LockSet(const std::string& recordFile,
                                               std::chrono::milliseconds wait) {
    return m_lock.Lock(recordFile, wait);
}

// The layout is the tip at byte 0, the path length at 4, the path from 8 and then the nine values,
// so a path of 10 bytes makes 54 in all. ReadSettingsBytes must keep the same order.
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
    // Both lengths are checked before anything is assigned, so a false return leaves the settings
    // as they were. Bytes behind the last value are ignored.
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
