#include "store/QKBackups.h"

#include "store/QKAppearanceSettings.h"
#include "store/QKFileNames.h"
#include "store/clsQKStages.h"
#include "store/clsRecordArray.h"

#include <QFile>
#include <QStandardPaths>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace {

std::string nameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path's bytes stay as they are: a set whose name is not text in the locale's character set (as an old
// archive unpacks) is still the file it names.
std::string absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return (error ? std::filesystem::path(path) : full).lexically_normal().string();
}

void removeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

// The name without its extension, as the learner calls the set.
std::string setName(const std::string& recordFile) {
    const std::string name = nameOf(recordFile);
    const auto dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

QDate dateOf(const std::string& backupName) {
    return QDate::fromString(QString::fromStdString(backupName.substr(0, 10)), Qt::ISODate);
}

constexpr const char* kOriginFile = "origin";
constexpr int kHashDigits = 8;

// The folder of the copies of another set of that name, told apart by eight hex digits drawn from its path.
bool isHashedFolderOf(const std::string& entry, const std::string& name) {
    return entry.size() == name.size() + 1 + kHashDigits && entry.starts_with(name + "-") &&
           std::all_of(entry.end() - kHashDigits, entry.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

QKBackups::QKBackups(std::string recordFile, std::string root, std::string journal)
    : m_recordFile(absolute(recordFile)), m_root(std::move(root)),
      m_journal(journal.empty() ? QKDerivedFileName(m_recordFile, ".jnl") : absolute(journal)) {}

std::string QKBackups::DefaultRoot() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QFile::encodeName(data).toStdString() + "/QKLexorad/backups";
}

QKBackups::Place QKBackups::Locate() const {
    const std::string name = setName(m_recordFile);
    const std::string plain = m_root + "/" + name;
    const QKFileBytes origin = QKReadFile(plain + "/" + kOriginFile);
    if (origin.status == QKReadStatus::Missing || origin.bytes == m_recordFile)
        return {plain, {}};
    const auto hash = static_cast<unsigned>(qHash(QByteArray::fromStdString(m_recordFile)) & 0xFFFFFFFFu);
    const std::string own =
        plain + "-" + QString::number(hash, 16).rightJustified(kHashDigits, u'0').toStdString();
    if (QKFolderExists(own))
        return {own, {}};
    // A set without copies of its own may have been moved (its folder renamed, a new disk): copies of a set
    // of its name whose file is gone are taken for its copies from before, the plain folder first.
    for (const std::string& entry : QKFolderEntries(m_root)) {
        if (entry != name && !isHashedFolderOf(entry, name))
            continue;
        const QKFileBytes madeOf = QKReadFile(m_root + "/" + entry + "/" + kOriginFile);
        if (madeOf.status == QKReadStatus::Ok && !madeOf.bytes.empty() && !QKPathExists(madeOf.bytes))
            return {m_root + "/" + entry, madeOf.bytes};
    }
    return {own, {}};
}

std::string QKBackups::SetFolder() const {
    return Locate().folder;
}

std::string QKBackups::MovedFrom() const {
    return Locate().madeOf;
}

std::vector<std::string> QKBackups::SetFiles() const {
    // The journal holds the answers that the record file does not have yet, so it belongs to the copy. It
    // comes first, so that a restore cut short never replays the replaced set's answers into the restored
    // one.
    return {m_journal, m_recordFile, QKDerivedFileName(m_recordFile, ".stg"),
            QKDerivedFileName(m_recordFile, ".cfg")};
}

QKWriteError QKBackups::MakeNamed(const std::string& name) {
    const std::string setFolder = SetFolder();
    // A copy left half made (a full disk, a crash) is none, and neither the list nor the thinning would
    // ever see it: it goes, whenever it was begun.
    for (const std::string& entry : QKFolderEntries(setFolder))
        if (entry.ends_with(".partial"))
            removeFolder(setFolder + "/" + entry);
    const std::string partial = setFolder + "/" + name + ".partial";
    if (const QKWriteError written = WriteCopy(setFolder, name, partial); !written.ok()) {
        removeFolder(partial);
        return written;
    }
    // Without this a power cut could bring the half-made name back, or no copy at all.
    return QKSyncFolder(setFolder);
}

QKWriteError QKBackups::WriteCopy(const std::string& setFolder, const std::string& name,
                                  const std::string& partial) const {
    if (!QKMakeFolders(partial))
        return {errno != 0 ? errno : EACCES};
    if (const QKWriteError origin = QKWriteFileAtomically(setFolder + "/" + kOriginFile, m_recordFile);
        !origin.ok())
        return origin;
    for (const std::string& file : SetFiles()) {
        const std::string copy = partial + "/" + nameOf(file);
        // A save never writes into the set's files but replaces each whole, so a second name for one of them
        // keeps its bytes as a copy would, at no cost. The journal grows where it is, so it is copied, and so
        // is a file on another file system than the copies.
        if (file != m_journal && ::link(file.c_str(), copy.c_str()) == 0)
            continue;
        const QKFileBytes bytes = QKReadFile(file);
        if (bytes.status != QKReadStatus::Ok)
            continue;
        if (const QKWriteError written = QKWriteFileAtomically(copy, bytes.bytes); !written.ok())
            return written;
    }
    // Only a complete copy carries its final name.
    const std::string target = setFolder + "/" + name;
    removeFolder(target);
    if (::rename(partial.c_str(), target.c_str()) != 0)
        return {errno};
    return {};
}

std::string QKBackups::UnusedName(const std::string& name) const {
    const std::string folder = SetFolder() + "/";
    std::string unused = name;
    for (int n = 2; QKPathExists(folder + unused) || QKPathExists(folder + unused + ".partial"); ++n)
        unused = name + "-" + std::to_string(n);
    return unused;
}

QKWriteError QKBackups::MakeDaily(const QDate& today) {
    const std::string name = today.toString(Qt::ISODate).toStdString();
    if (!QKFileExists(m_recordFile) || QKPathExists(SetFolder() + "/" + name))
        return {};
    return MakeNamed(name);
}

void QKBackups::Thin(const QDate& today) {
    // Every copy of the 7 newest days, then the newest copy of each of the 4 calendar weeks (from Monday)
    // before them. Counted in days and weeks that hold copies, so that neither a break from study nor a
    // clock set a year ahead takes away the copies from before it. A copy of a day after today stays as it
    // is: its date says nothing of its age, as the clock that named it or this one is wrong.
    constexpr std::size_t kDays = 7;
    constexpr std::size_t kWeeks = 4;
    std::set<QDate> days;
    std::set<QDate> weeks;
    const std::string setFolder = SetFolder();
    for (const std::string& name : CopyNames(setFolder)) {
        const QDate date = dateOf(name);
        if (date > today)
            continue;
        if (days.size() < kDays || days.contains(date)) {
            days.insert(date);
            continue;
        }
        const QDate monday = date.addDays(1 - date.dayOfWeek());
        if (!weeks.contains(monday) && weeks.size() < kWeeks)
            weeks.insert(monday);
        else
            removeFolder(setFolder + "/" + name);
    }
}

std::vector<std::string> QKBackups::CopyNames(const std::string& setFolder) {
    std::vector<std::string> names;
    const std::vector<std::string> entries = QKFolderEntries(setFolder);
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
        if (dateOf(*entry).isValid() && !entry->ends_with(".partial") &&
            QKFolderExists(setFolder + "/" + *entry))
            names.push_back(*entry);
    return names;
}

std::vector<QKBackup> QKBackups::List() const {
    std::vector<QKBackup> backups;
    const std::string setFolder = SetFolder();
    for (const std::string& name : CopyNames(setFolder)) {
        QKBackup backup{name, setFolder + "/" + name, -1, {}};
        Examine(backup);
        backups.push_back(std::move(backup));
    }
    return backups;
}

void QKBackups::Examine(QKBackup& backup) const {
    // Each file is read as opening the set would read it: a count that the length of the file does not
    // bear out, a stage table without stages, a picture path longer than the settings file.
    const auto inCopy = [&backup](const std::string& file) { return backup.folder + "/" + nameOf(file); };
    clsRecordArray records;
    records.AttachFile(inCopy(m_recordFile), true);
    const QKLoadResult recordsRead = records.LastLoadResult();
    if (recordsRead == QKLoadResult::Loaded)
        backup.items = records.Count();
    records.Clear();
    if (recordsRead != QKLoadResult::Loaded && recordsRead != QKLoadResult::Missing) {
        backup.damaged = nameOf(m_recordFile);
        return;
    }
    const std::string stageFile = QKDerivedFileName(m_recordFile, ".stg");
    clsQKStages stages;
    stages.AttachFile(inCopy(stageFile), true);
    const QKLoadResult stagesRead = stages.LastLoadResult();
    const bool noStages = stages.Count() == 0;
    stages.Clear();
    if (stagesRead != QKLoadResult::Missing && (stagesRead != QKLoadResult::Loaded || noStages)) {
        backup.damaged = nameOf(stageFile);
        return;
    }
    const std::string settingsFile = QKDerivedFileName(m_recordFile, ".cfg");
    const QKFileBytes settings = QKReadFile(inCopy(settingsFile), QKFixedSettingsBytes + QKMaxPictureBytes);
    if (settings.status != QKReadStatus::Missing &&
        (settings.status != QKReadStatus::Ok || !QKSettingsBytesWhole(settings.bytes)))
        backup.damaged = nameOf(settingsFile);
}

QKWriteError QKBackups::Restore(const QKBackup& backup) {
    // A damaged copy put in place would leave a set that does not open; the set stays as it is instead.
    QKBackup examined{backup.name, backup.folder, -1, {}};
    Examine(examined);
    if (!examined.damaged.empty())
        return {EBADMSG};
    for (const std::string& file : SetFiles()) {
        const QKFileBytes bytes = QKReadFile(backup.folder + "/" + nameOf(file));
        if (bytes.status == QKReadStatus::Missing) {
            // A journal of the replaced files would bring their answers back into the restored set.
            if (file == SetFiles().front())
                if (const QKWriteError removed = QKRemoveFile(file); !removed.ok())
                    return removed;
            continue;
        }
        if (bytes.status != QKReadStatus::Ok)
            return {EIO};
        if (const QKWriteError written = QKWriteFileAtomically(file, bytes.bytes); !written.ok())
            return written;
    }
    return {};
}

QKWriteError QKBackups::Keep(const std::string& file, std::string& movedTo) {
    const std::string folder = SetFolder() + "/conflicts";
    if (!QKMakeFolders(folder))
        return {errno != 0 ? errno : EACCES};
    const std::string name = nameOf(file);
    movedTo = folder + "/" + name;
    for (int n = 2; QKPathExists(movedTo); ++n)
        movedTo = folder + "/" + std::to_string(n) + "-" + name;
    if (::rename(file.c_str(), movedTo.c_str()) == 0)
        return {};
    if (errno != EXDEV)
        return {errno};
    // The backups are on another file system: a copy, then the file goes.
    const QKFileBytes bytes = QKReadFile(file);
    if (bytes.status != QKReadStatus::Ok)
        return {EIO};
    if (const QKWriteError written = QKWriteFileAtomically(movedTo, bytes.bytes); !written.ok())
        return written;
    return QKRemoveFile(file);
}
