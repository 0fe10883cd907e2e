/*
 * Builds the sentences that tell the learner how a save went, or that the set is in use or the
 * journal or history could not be written. The functions keep no state and show nothing
 * themselves; they return text for the caller. Paths are turned into text by FileName and error
 * numbers into a reason by SystemReason, which the message functions share.
 */
#include "widgets/QKSaveMessages.h"

#include "sync/QKMergeMessages.h"
#include "sync/clsQKLexoradManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <cstring>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("QKSaveMessages", text);
}

} // namespace

namespace QKSaveMessages {

QString FileName(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// Takes an errno value. The listed codes get texts that can be translated; any other falls back to
// the C library's wording, which comes in the locale's encoding.
QString SystemReason(int error) {
    switch (error) {
    case ENOSPC:
        return tr("No space left on device");
    case EDQUOT:
        return tr("Disk quota exceeded");
    case EACCES:
    case EPERM:
        return tr("Permission denied");
    case EROFS:
        return tr("Read-only file system");
    case ENOENT:
        return tr("No such file or directory");
    case EISDIR:
        return tr("Is a directory");
    case EIO:
        return tr("Input/output error");
    case ENAMETOOLONG:
        return tr("File name too long");
    default:
        return QString::fromLocal8Bit(std::strerror(error));
    }
}

// The unreadable file is checked first because its message has no system reason: error.code is not
// looked at in that case.
QString Failure(const QKSaveReport& report) {
    if (report.unreadableThere)
        return tr("%1 was changed by another program and can no longer be read, so nothing was saved. Your "
                  "changes are kept in this program and in the journal beside the set.")
            .arg(FileName(report.failedFile));
    // Both values go into one arg call, which fills the places in a single pass. With chained
    // calls, a file named "a%2.txt" would have its own "%2" replaced by the reason.
    return tr("%1 could not be saved: %2. Your changes are kept in this program.")
        .arg(FileName(report.failedFile), SystemReason(report.error.code));
}

// Returns an empty string when there was no merge text and the daily copy succeeded, so the caller
// can tell that there is nothing to report. Otherwise the merge text comes first.
QString Saved(const QKSaveReport& report) {
    QStringList sentences;
    if (const QString merged = QKMergeMessages::Merge(report); !merged.isEmpty())
        sentences << merged;
    if (!report.dailyCopyError.ok())
        sentences << tr("Today's copy of the set could not be made in %1: %2. The set itself was saved.")
                         .arg(FileName(report.dailyCopyFolder), SystemReason(report.dailyCopyError.code));
    return sentences.join(u' ');
}

QString SetInUse(const std::string& recordFile, const QString& holder) {
    return tr("The file set %1 is in use by %2, so it was not opened. Close it there first.")
        .arg(FileName(recordFile), holder);
}

QString JournalFailure(const std::string& journal, int error) {
    return tr("Your last answer could not be made safe in %1: %2. It is kept in this program until the next "
              "save.")
        .arg(FileName(journal), SystemReason(error));
}

QString HistoryFailure(const std::string& history, int error) {
    return tr("The history of answers %1 could not be written: %2. The last answers may be missing from it "
              "and from the progress figures.")
        .arg(FileName(history), SystemReason(error));
}

} // namespace QKSaveMessages
