#include "sync/clsQKLexoradManager.h"

#include "store/QKBackups.h"
#include "store/QKDateTime.h"
#include "store/QKFileNames.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"
#include "sync/QKComputer.h"
#include "sync/QKConflictCopies.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace {

// How the file's version of the set differs from ours, its spellings added to those to watch; none where the
// file is not whole.
std::optional<QKVersionDifference> differenceOf(const clsRecordArray& ours, QKRecordFileItems& file,
                                                std::unordered_set<std::string>& spellings) {
    if (file.Result() != QKLoadResult::Loaded)
        return std::nullopt;
    QKVersionDifference difference(ours, QKItemsOf(file));
    if (file.Result() != QKLoadResult::Loaded)
        return std::nullopt;
    spellings.merge(difference.Spellings());
    return difference;
}

constexpr std::size_t kFixedSettingsBytes = QKFixedSettingsBytes;

// The record file is still the one that a journal's changes were made on.
bool sameFile(const QKFileStamp& a, const QKFileStamp& b) {
    return a.exists && b.exists && a.device == b.device && a.inode == b.inode && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
}

// A file's modification time as a date-time of the set, for changes that carry no time of their own.
double modifiedAt(const QKFileStamp& stamp) {
    if (!stamp.exists)
        return 0.0;
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(stamp.modifiedNs / 1000000);
    return QKEncodeDateTime(at.date(), at.time());
}

std::vector<double> stageValues(const clsQKStages& stages) {
    std::vector<double> values;
    for (std::uint32_t i = 0; i < stages.Count(); ++i)
        values.push_back(stages[i]);
    return values;
}

} // namespace

clsQKLexoradManager::clsQKLexoradManager(clsRecordArray& records, clsQKStages& stages,
                                         QKAppearanceSettings& settings)
    : m_records(records), m_stages(stages), m_settings(settings), m_backupRoot(QKBackups::DefaultRoot()) {
    m_records.SetChangeSink(
        [this](QKRecordChange::Kind kind, const clsRecord& item) { OnChange(kind, item); },
        [this](std::size_t count) { m_changes.Reserve(count); });
}

clsQKLexoradManager::~clsQKLexoradManager() {
    m_records.SetChangeSink({});
}

void clsQKLexoradManager::SetPaths(const std::string& path) {
    m_recordFileName = path;
    m_stageFileName = QKDerivedFileName(path, ".stg");
    m_userDataOpen = true;
    m_settingsFileName = QKDerivedFileName(path, ".cfg");
    m_history.SetPath(path.empty() ? std::string() : HistoryFileName());
}

std::string clsQKLexoradManager::JournalFileName() const {
    return QKComputer::OwnFile(m_recordFileName, "jnl");
}

std::string clsQKLexoradManager::SharedJournalFileName() const {
    return QKDerivedFileName(m_recordFileName, ".jnl");
}

std::string clsQKLexoradManager::HistoryFileName() const {
    return QKComputer::OwnFile(m_recordFileName, "log");
}

std::vector<std::string> clsQKLexoradManager::HistoryFileNames() const {
    std::vector<std::string> files = QKComputer::AllFiles(m_recordFileName, "log");
    if (std::find(files.begin(), files.end(), HistoryFileName()) == files.end())
        files.push_back(HistoryFileName());
    return files;
}

void clsQKLexoradManager::RecordImported(const clsRecord& item) {
    m_importedItems += QKEncodeHistoryEntry(QKHistoryEntry::Imported(item, ChangeTime()));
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
    m_settingsAsRead = SettingsBytes();
    m_journal.SetPath(JournalFileName());
    m_journal.SetBase(m_stamps[Records]);
    m_journalError = {};
    m_seenAt = QKNow();
}

// Nothing of the set open before carries over to the one being opened or made.
void clsQKLexoradManager::ForgetOpenSet() {
    m_changes.Clear();
    m_importedItems.clear();
    m_journaled = 0;
    m_broughtBack = 0;
    m_sharedJournal = {};
    m_unreadableCopies.clear();
}

bool clsQKLexoradManager::CreateFileSet() {
    m_records.Clear();
    m_records.AttachFile(m_recordFileName, false);
    m_stages.Clear();
    m_stages.AttachFile(m_stageFileName, false);
    ForgetOpenSet();
    StartFromDisk();
    return true;
}

bool clsQKLexoradManager::LoadFileSet() {
    // Bound before anything else, so that no change can ever reach the journal of the set left behind.
    m_journal.SetPath(JournalFileName());
    m_records.Clear();
    m_records.ResetStageCounts();
    m_records.AttachFile(m_recordFileName, true);
    m_stages.Clear();
    m_stages.AttachFile(m_stageFileName, true);
    ForgetOpenSet();

    // A record file too short for its count is damage like any other: opened as an empty set, it would be
    // replaced at the next save.
    const QKLoadResult records = m_records.LastLoadResult();
    if (records == QKLoadResult::Damaged || records == QKLoadResult::Unreadable ||
        records == QKLoadResult::TooShort || m_stages.Count() == 0)
        return false;

    // A settings file that is there but cannot be read is damage like any other: saving defaults over it
    // would lose the learner's settings.
    const QKFileBytes file = QKReadFile(m_settingsFileName, kFixedSettingsBytes + MaxPictureBytes);
    if (file.status == QKReadStatus::Missing)
        m_backgroundImagePath.assign(1,
                                     '0'); // not = "0", which GCC 12 misreads as an overlapping copy at -O2
    else if (file.status != QKReadStatus::Ok || !ReadSettingsBytes(file.bytes))
        return false;

    StartFromDisk();
    ReplayJournals();
    return true;
}

// The journal of a session that ended unsaved replays as it is while the record file is still the one its
// changes were made on. Once another version stands there (another computer's save arrived meanwhile), or
// for the shared journal of an older version, each item keeps whichever was changed last.
void clsQKLexoradManager::ReplayJournals() {
    QKSetJournal::Contents own = QKSetJournal::Read(JournalFileName());
    const std::string sharedPath = SharedJournalFileName();
    QKSetJournal::Contents shared = QKSetJournal::Read(sharedPath);
    if (!shared.changes.empty())
        m_sharedJournal = QKStampOf(sharedPath);
    if (own.changes.empty() && shared.changes.empty())
        return;
    const double sharedTime = modifiedAt(m_sharedJournal);
    for (QKRecordChange& change : shared.changes)
        if (change.time == 0.0)
            change.time = sharedTime;
    std::vector<QKRecordChange> changes = std::move(shared.changes);
    changes.insert(changes.end(), std::make_move_iterator(own.changes.begin()),
                   std::make_move_iterator(own.changes.end()));

    std::unordered_set<std::string> spellings;
    for (const QKRecordChange& change : changes)
        spellings.insert(change.spelling);
    if (m_sharedJournal.exists || !own.hasBase || !sameFile(own.base, m_stamps[Records])) {
        clsRecordArray replayed;
        replayed.AttachFile(m_recordFileName, true);
        replayed.ApplyChanges(changes);
        const QKVersionDifference difference(replayed, QKItemsOf(m_records));
        const std::unordered_set<std::string> differing = difference.Spellings();
        QKChangeTimes times = TimesFor(differing);
        times.AddChanges(changes);
        QKMergeCounts counts;
        replayed.ApplyChanges(difference.NewestChanges(times, m_seenAt, counts));
        m_records.SwapItems(replayed);
        replayed.Clear();
        const std::size_t stood = differing.size() > counts.Total() ? differing.size() - counts.Total() : 0;
        m_broughtBack = static_cast<std::uint32_t>(std::min(stood, spellings.size()));
    } else {
        m_records.ApplyChanges(changes);
        m_broughtBack = static_cast<std::uint32_t>(spellings.size());
    }
    m_changes.Assign(changes);
    m_journaled = m_changes.Size();
}

void clsQKLexoradManager::OnChange(QKRecordChange::Kind kind, const clsRecord& item) {
    m_changes.Add(kind, ChangeTime(), item);
    if (m_groupDepth == 0)
        FlushJournal();
}

// A group reads the zone once for all its changes: an import dates each of its items. A change outside one
// follows the zone as it is then.
void clsQKLexoradManager::BeginChanges() {
    if (m_groupDepth++ == 0)
        m_clock = QKLocalClock();
}

double clsQKLexoradManager::ChangeTime() {
    if (m_groupDepth == 0)
        m_clock = QKLocalClock();
    return m_clock.Now();
}

void clsQKLexoradManager::EndChanges() {
    if (m_groupDepth > 0 && --m_groupDepth == 0)
        FlushJournal();
}

void clsQKLexoradManager::FlushJournal() {
    if (m_journaled >= m_changes.Size() || m_recordFileName.empty())
        return;
    // A journal that was renamed, replaced or removed (a synchroniser, another program) holds none of the
    // changes since the last save any more: they all go into the one at the path. Once more if it went
    // while they were written, as only a journal that is there keeps an answer safe.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_journal.StillThere())
            m_journaled = 0;
        const std::vector<QKRecordChange> entry = m_changes.From(m_journaled);
        m_journalError = m_journal.Append(entry);
        if (!m_journalError.ok())
            return;
        if (m_journal.StillThere()) {
            m_journaled = m_changes.Size();
            return;
        }
    }
    m_journalError = {ENOENT};
}

// The histories of every computer and this program's own changes, as far as they concern these items.
QKChangeTimes clsQKLexoradManager::TimesFor(const std::unordered_set<std::string>& spellings) const {
    QKChangeTimes times;
    times.Watch(spellings);
    if (spellings.empty())
        return times;
    for (const std::string& path : HistoryFileNames())
        QKForEachHistoryEntry(
            path, [&times](const QKHistoryEntry& entry) { times.AddHistory(entry); },
            [&times](std::string_view spelling) { return times.Watched(spelling); });
    times.AddChanges(m_changes.From());
    return times;
}

bool clsQKLexoradManager::MergeRecords(QKRecordFileItems& theirs, const QKVersionDifference* paired,
                                       const QKChangeTimes& times,
                                       const std::unordered_set<std::string>* changedHere,
                                       QKMergeCounts& counts) {
    std::optional<QKVersionDifference> repaired;
    if (paired == nullptr) {
        repaired.emplace(m_records, QKItemsOf(theirs));
        if (theirs.Result() != QKLoadResult::Loaded)
            return false;
        paired = &*repaired;
    }
    m_records.ApplyChanges(paired->NewestChanges(times, m_seenAt, counts, changedHere));
    return true;
}

std::vector<QKConflictCopy> clsQKLexoradManager::NewConflictCopies() const {
    std::vector<QKConflictCopy> copies = QKFindConflictCopies(m_recordFileName);
    std::erase_if(copies, [this](const QKConflictCopy& copy) {
        const auto known = m_unreadableCopies.find(copy.path);
        return known != m_unreadableCopies.end() && known->second == QKStampOf(copy.path);
    });
    return copies;
}

bool clsQKLexoradManager::ChangedOutside() const {
    for (const FileIndex file : {Records, Stages, Settings})
        if (QKStampOf(FileName(file)) != m_stamps[file])
            return true;
    return !NewConflictCopies().empty();
}

void clsQKLexoradManager::MergeStageTable(const std::string& path, bool& taken) {
    // The stage editor writes its table at once, so a table changed here is on disk already unless its
    // save failed; then this program's table wins. Of two tables on disk, the one written last stands.
    clsQKStages there;
    there.AttachFile(path, true);
    const bool newer =
        path == m_stageFileName || QKStampOf(path).modifiedNs > QKStampOf(m_stageFileName).modifiedNs;
    const std::vector<double> values = stageValues(there);
    if (there.LastLoadResult() == QKLoadResult::Loaded && !values.empty() && newer && !m_stages.Modified() &&
        values != stageValues(m_stages)) {
        m_stages.Clear();
        m_stages.SetLoaded(true);
        for (const double value : values)
            m_stages.Append(value);
        taken = true;
    }
    there.Clear();
}

void clsQKLexoradManager::MergeSettings(const std::string& path, bool& taken) {
    if (SettingsBytes() != m_settingsAsRead)
        return;
    const bool newer =
        path == m_settingsFileName || QKStampOf(path).modifiedNs > QKStampOf(m_settingsFileName).modifiedNs;
    const QKFileBytes file = QKReadFile(path, kFixedSettingsBytes + MaxPictureBytes);
    if (newer && file.status == QKReadStatus::Ok && file.bytes != SettingsBytes() &&
        ReadSettingsBytes(file.bytes)) {
        m_settingsAsRead = SettingsBytes();
        taken = true;
    }
}

// A history that a synchroniser split keeps its answers: those that no history of the set has go to this
// computer's.
std::uint32_t clsQKLexoradManager::MergeHistory(const std::string& path) {
    const QKHistoryContents copy = QKReadHistory(path);
    if (copy.status != QKHistoryContents::Status::Ok)
        return 0;
    std::unordered_set<std::string> missing;
    for (const QKHistoryEntry& entry : copy.entries)
        missing.insert(QKEncodeHistoryEntry(entry));
    for (const std::string& history : HistoryFileNames())
        QKForEachHistoryEntry(history, [&missing](const QKHistoryEntry& entry) {
            if (!missing.empty())
                missing.erase(QKEncodeHistoryEntry(entry));
        });
    std::uint32_t added = 0;
    for (const QKHistoryEntry& entry : copy.entries)
        if (missing.erase(QKEncodeHistoryEntry(entry)) != 0 && m_history.Append(entry))
            ++added;
    return added;
}

// Another program's or computer's versions of the set: the files on disk if they changed since they were
// read, and the synchronisers' conflict copies. False when the record file there cannot be read.
bool clsQKLexoradManager::MergeFromOutside(bool withCopies) {
    std::unique_ptr<QKRecordFileItems> disk;
    std::optional<QKVersionDifference> diskDifference;
    std::unordered_set<std::string> spellings;
    if (QKStampOf(m_recordFileName) != m_stamps[Records]) {
        disk = std::make_unique<QKRecordFileItems>(m_recordFileName);
        const QKLoadResult result = disk->Result();
        // A record file that has gone (or is being replaced) takes nothing from here: its absence is no
        // reason to drop every item.
        if (result == QKLoadResult::Missing || result == QKLoadResult::TooShort)
            disk.reset();
        else if (!(diskDifference = differenceOf(m_records, *disk, spellings)))
            return false;
    }

    std::vector<QKConflictCopy> copies = withCopies ? NewConflictCopies() : std::vector<QKConflictCopy>();
    std::vector<std::unique_ptr<QKRecordFileItems>> copyRecords(copies.size());
    std::vector<std::optional<QKVersionDifference>> copyDifferences(copies.size());
    for (std::size_t i = 0; i < copies.size(); ++i) {
        QKConflictCopyReport report;
        report.path = copies[i].path;
        report.maker = copies[i].maker;
        if (copies[i].extension == "wrd") {
            copyRecords[i] = std::make_unique<QKRecordFileItems>(copies[i].path);
            copyDifferences[i] = differenceOf(m_records, *copyRecords[i], spellings);
            report.unreadable = !copyDifferences[i];
        } else if (copies[i].extension == "stg") {
            clsQKStages there;
            there.AttachFile(copies[i].path, true);
            report.unreadable = there.LastLoadResult() != QKLoadResult::Loaded || there.Count() == 0;
            there.Clear();
        } else if (copies[i].extension == "cfg") {
            const QKFileBytes bytes = QKReadFile(copies[i].path, kFixedSettingsBytes + MaxPictureBytes);
            report.unreadable = bytes.status != QKReadStatus::Ok || bytes.bytes.size() < kFixedSettingsBytes;
        } else {
            report.unreadable = QKReadHistory(copies[i].path).status != QKHistoryContents::Status::Ok;
        }
        m_lastSave.conflictCopies.push_back(std::move(report));
    }

    const QKChangeTimes times = TimesFor(spellings);
    // Once one version's changes are in, the items of the others pair anew.
    bool recordsChanged = false;
    if (disk) {
        QKMergeCounts counts;
        // The file on disk replaced the one this program read: what this program changed since is known.
        std::unordered_set<std::string> changedHere;
        for (const QKRecordChange& change : m_changes.From())
            changedHere.insert(change.spelling);
        MergeRecords(*disk, &*diskDifference, times, &changedHere, counts);
        recordsChanged = counts.Total() != 0;
        m_lastSave.itemsAddedThere += counts.added;
        m_lastSave.itemsChangedThere += counts.changed;
        m_lastSave.itemsRemovedThere += counts.removed;
        m_lastSave.itemsOlderThere += counts.olderThere;
        m_lastSave.merged = true;
    }
    disk.reset();
    if (QKStampOf(m_stageFileName) != m_stamps[Stages]) {
        MergeStageTable(m_stageFileName, m_lastSave.stagesTakenFromThere);
        m_lastSave.merged = true;
    }
    if (QKStampOf(m_settingsFileName) != m_stamps[Settings]) {
        MergeSettings(m_settingsFileName, m_lastSave.settingsTakenFromThere);
        m_lastSave.merged = true;
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
        QKConflictCopyReport& report = m_lastSave.conflictCopies[i];
        if (report.unreadable)
            continue;
        if (copies[i].extension == "wrd") {
            report.unreadable =
                !MergeRecords(*copyRecords[i], recordsChanged ? nullptr : &*copyDifferences[i], times,
                              nullptr, report.items);
            recordsChanged = recordsChanged || report.items.Total() != 0;
        } else if (copies[i].extension == "stg") {
            MergeStageTable(copies[i].path, report.stagesTaken);
        } else if (copies[i].extension == "cfg") {
            MergeSettings(copies[i].path, report.settingsTaken);
        } else {
            report.historyEntries = MergeHistory(copies[i].path);
        }
        copyRecords[i].reset();
        copyDifferences[i].reset();
    }
    return true;
}

// Only once their contents are in the set's files do the copies leave the folder.
void clsQKLexoradManager::KeepMergedCopies() {
    QKBackups backups(m_recordFileName, m_backupRoot, JournalFileName());
    for (QKConflictCopyReport& report : m_lastSave.conflictCopies) {
        if (report.unreadable)
            m_unreadableCopies[report.path] = QKStampOf(report.path);
        else if (!backups.Keep(report.path, report.movedTo).ok())
            report.movedTo.clear();
    }
}

bool clsQKLexoradManager::Fail(FileIndex file, QKWriteError error) {
    m_lastSave.failedFile = FileName(file);
    m_lastSave.error = error;
    FlushJournal();
    return false;
}

// The copy of the day is what the files held before this program's first save of the day. It gives the files
// second names, which changes their status time and nothing else: a file that was as this program saw it is
// still that file, and no other program's version to merge.
void clsQKLexoradManager::MakeDailyCopy() {
    std::array<bool, 3> asSeen{};
    for (const FileIndex file : {Records, Stages, Settings})
        asSeen[file] = QKStampOf(FileName(file)) == m_stamps[file];
    QKBackups backups(m_recordFileName, m_backupRoot, JournalFileName());
    const QDate today = QDate::currentDate();
    if (const QKWriteError copied = backups.MakeDaily(today); copied.ok()) {
        backups.Thin(today);
    } else {
        m_lastSave.dailyCopyFolder = backups.SetFolder();
        m_lastSave.dailyCopyError = copied;
    }
    for (const FileIndex file : {Records, Stages, Settings}) {
        const QKFileStamp now = QKStampOf(FileName(file));
        if (asSeen[file] && QKSameButStatusTime(now, m_stamps[file]))
            m_stamps[file] = now;
    }
}

bool clsQKLexoradManager::SaveFileSet() {
    m_lastSave = {};
    MakeDailyCopy();
    for (const FileIndex file : {Records, Stages, Settings})
        QKRemoveStaleTemporaries(FileName(file));
    // A write of another program's that lands while the files are written is merged in another round
    // rather than replaced; one that keeps changing them makes the save fail rather than wait for ever.
    constexpr int kRounds = 3;
    bool written = false;
    for (int round = 0; round < kRounds && !written; ++round) {
        std::array<QKFileStamp, 3> seen{};
        for (const FileIndex file : {Records, Stages, Settings})
            seen[file] = QKStampOf(FileName(file));
        if (!MergeFromOutside(round == 0)) {
            m_lastSave.unreadableThere = true;
            return Fail(Records, {EIO});
        }
        written = WriteFiles(seen);
        if (!m_lastSave.failedFile.empty())
            return false;
    }
    if (!written)
        return Fail(Records, {EBUSY});

    KeepMergedCopies();
    // Only an import that reached the set is history; one whose save failed leaves the files as they were.
    m_history.AppendEncoded(m_importedItems);
    m_importedItems.clear();
    // The journal's changes are in the record file now; replaying them again would change nothing.
    m_journal.Clear();
    m_journal.SetBase(m_stamps[Records]);
    if (m_sharedJournal.exists && QKStampOf(SharedJournalFileName()) == m_sharedJournal)
        QKRemoveFile(SharedJournalFileName());
    m_sharedJournal = {};
    m_changes.Clear();
    m_journaled = 0;
    m_journalError = {};
    m_seenAt = QKNow();
    return true;
}

bool clsQKLexoradManager::WriteFiles(const std::array<QKFileStamp, 3>& seen) {
    // Each file that can be written is, so that as much as possible reaches the disk; the first failure is
    // the one reported.
    bool changedMeanwhile = false;
    const auto wrote = [&](FileIndex file, QKWriteError error, const QKFileStamp& stamp) {
        if (error.ok())
            m_stamps[file] = stamp;
        else if (error.code == QKChangedMeanwhile)
            changedMeanwhile = true;
        else if (m_lastSave.failedFile.empty())
            Fail(file, error);
        return error.ok();
    };
    m_stages.ReplaceOnly(seen[Stages]);
    wrote(Stages, m_stages.SaveToFile() ? QKWriteError{} : m_stages.LastWriteError(),
          m_stages.WrittenStamp());
    const std::string settings = SettingsBytes();
    QKFileStamp settingsStamp;
    const QKReplaceGuard guard{seen[Settings], settingsStamp};
    if (wrote(Settings, QKWriteFileAtomically(m_settingsFileName, settings, &guard), settingsStamp))
        m_settingsAsRead = settings;
    m_records.ReplaceOnly(seen[Records]);
    wrote(Records, m_records.SaveToFile() ? QKWriteError{} : m_records.LastWriteError(),
          m_records.WrittenStamp());
    // A synchroniser that looked at a file just before this program replaced it puts its own version there
    // right after, unaware of this one: that version is merged in another round, not left to stand alone.
    for (const FileIndex file : {Records, Stages, Settings})
        changedMeanwhile = changedMeanwhile || QKStampOf(FileName(file)) != m_stamps[file];
    return !changedMeanwhile && m_lastSave.failedFile.empty();
}

bool clsQKLexoradManager::SaveFileSetAs(const std::string& path) {
    SetPaths(path);
    m_records.MoveToFile(m_recordFileName);
    m_stages.MoveToFile(m_stageFileName);
    for (const FileIndex file : {Records, Stages, Settings})
        m_stamps[file] = QKStampOf(FileName(file));
    m_journal.SetPath(JournalFileName());
    m_journal.SetBase(m_stamps[Records]);
    m_journaled = 0;
    m_journalError = {};
    m_sharedJournal = {};
    m_unreadableCopies.clear();
    return SaveFileSet();
}

void clsQKLexoradManager::RemoveFileSet() {
    m_journal.Clear();
    for (const FileIndex file : {Records, Stages, Settings})
        QKRemoveFile(FileName(file));
    m_changes.Clear();
    m_journaled = 0;
}

bool clsQKLexoradManager::SaveStageFile() {
    m_lastSave = {};
    if (!m_stages.SaveToFile())
        return Fail(Stages, m_stages.LastWriteError());
    m_stamps[Stages] = QKStampOf(m_stageFileName);
    return true;
}

QKSetLock::Result clsQKLexoradManager::LockSet(const std::string& recordFile,
                                               std::chrono::milliseconds wait) {
    return m_lock.Lock(recordFile, wait);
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
    if (!QKSettingsBytesWhole(bytes))
        return false;
    const std::uint32_t length = QKReadU32(bytes.data() + 4);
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
