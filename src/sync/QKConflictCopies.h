#pragma once

#include <string>
#include <vector>

// The copies that synchronisers leave beside a file when two computers changed it at once: Syncthing's
// "NAME.sync-conflict-20261215-103000-ABCDEF1.wrd", Nextcloud's and ownCloud's "NAME (conflicted copy
// 2026-12-15 103000).wrd" and "NAME_conflict-20261215-103000.wrd", Dropbox's "NAME (laptop's conflicted copy
// 2026-12-15).wrd", Unison's "NAME (conflict_on_2026-12-15).wrd".
struct QKConflictCopy {
    std::string path;
    // The extension of the set's file it is a copy of: "wrd", "stg", "cfg" or "log".
    std::string extension;
    // The synchroniser that made it, as the learner knows it.
    std::string maker;
};

// Which set file of the set named stem the file name is a conflict copy of; false when it is none.
bool QKParseConflictName(const std::string& stem, const std::string& fileName, QKConflictCopy& copy);

// The conflict copies of the set's record, stage, settings and history files, oldest name first.
std::vector<QKConflictCopy> QKFindConflictCopies(const std::string& recordFile);
