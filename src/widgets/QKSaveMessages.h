#pragma once

#include <QString>
#include <string>

struct QKSaveReport;

// The learner's words for what happened to the files of a set: a failed save with the system's reason,
// a set held by another program. Every window that saves uses
// them, so the same event reads the same everywhere.
namespace QKSaveMessages {

QString FileName(const std::string& path);
// The system's reason for an error number, in the interface language.
QString SystemReason(int error);
// Why the last save failed; names the file.
QString Failure(const QKSaveReport& report);
// What a save that succeeded has to tell: what came from elsewhere, and a daily copy that could not be
// made. Empty when there is nothing to tell.
QString Saved(const QKSaveReport& report);
QString SetInUse(const std::string& recordFile, const QString& holder);
// An answer that could not be made safe at once; names the journal and the reason.
QString JournalFailure(const std::string& journal, int error);
// The history of answers could not be written whole; names it and the reason.
QString HistoryFailure(const std::string& history, int error);

} // namespace QKSaveMessages
