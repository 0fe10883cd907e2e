#pragma once

#include "store/QKFileIO.h"

#include <QDate>
#include <cstdint>
#include <string>
#include <vector>

// Daily copies of a file set in the learner's data folder (backups/<set name>/<date>/), made before the
// first save of each day overwrites the files, and thinned to the last 7 days and one a week for the 4
// weeks before.
struct QKBackup {
    std::string name;        // the folder's name: the date, with a time for a copy made before a restore
    std::string folder;      // holds the set's three files under their own names
    std::int64_t items = -1; // -1: the record file is missing or damaged
    // The name of the copy's file that does not read whole, as opening the set would read it; empty when
    // every file there does. Such a copy is never restored.
    std::string damaged;
};

class QKBackups final {
public:
    // root: the folder that holds one folder per set; the default is the learner's data folder. journal:
    // the journal that belongs to a copy of the set; the set's shared one unless given.
    explicit QKBackups(std::string recordFile, std::string root = DefaultRoot(), std::string journal = {});

    static std::string DefaultRoot();
    // The folder of this set's backups; another set of the same name gets a folder of its own.
    std::string SetFolder() const;
    // The path that the copies in SetFolder() were made of, when it is not the set's own: the set has
    // moved from there, and its copies were found by its name. The next copy made takes them over.
    std::string MovedFrom() const;

    // The copy of the day, unless there is one already. Files that are not there are left out. A copy that
    // cannot be made whole leaves nothing behind.
    QKWriteError MakeDaily(const QDate& today);
    // A copy named by the time of day as well, which no later copy of the day replaces.
    QKWriteError MakeNamed(const std::string& name);
    // The name, or the name with "-2", "-3" … behind it, whichever no copy of the set has yet: two copies
    // made within one second must not replace one another.
    std::string UnusedName(const std::string& name) const;
    // Keeps every copy of the 7 newest days that have copies and the newest copy of each of the 4 calendar
    // weeks before them; removes the others. Copies dated after today are left alone.
    void Thin(const QDate& today);
    // Newest first, each read whole.
    std::vector<QKBackup> List() const;
    // Puts the backup's files in place of the set's, each one whole or not at all; a damaged copy
    // (EBADMSG) changes nothing.
    QKWriteError Restore(const QKBackup& backup);
    // Moves a file out of the set's folder into the set's backups ("conflicts/"), under a name that no
    // other file there has; movedTo tells where it went.
    QKWriteError Keep(const std::string& file, std::string& movedTo);

private:
    struct Place {
        std::string folder;
        std::string madeOf; // empty: the set's own
    };
    Place Locate() const;
    std::vector<std::string> SetFiles() const;
    // Reads the copy's files whole: its number of items, or the file that is damaged.
    void Examine(QKBackup& backup) const;
    // Writes the copy under the half-made name, then gives it its own.
    QKWriteError WriteCopy(const std::string& setFolder, const std::string& name,
                           const std::string& partial) const;
    // The names of the copies in the folder, newest first.
    static std::vector<std::string> CopyNames(const std::string& setFolder);

    std::string m_recordFile;
    std::string m_root;
    std::string m_journal;
};
