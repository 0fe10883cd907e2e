#include "sync/QKConflictCopies.h"

#include "store/QKFileIO.h"
#include "store/QKFileNames.h"

#include <QFile>
#include <QRegularExpression>
#include <array>
#include <string_view>

namespace {

struct Form {
    // What follows the set's name in every name of the form, as it stands; then the rest, as a pattern.
    const char* lead;
    const char* rest;
    const char* maker;
};

constexpr std::array kForms{
    Form{".sync-conflict-", R"(\d{8}-\d{6}-[A-Z0-9]{7})", "Syncthing"},
    Form{" (conflicted copy ", R"(\d{4}-\d{2}-\d{2} \d{6}\))", "Nextcloud"},
    Form{"_conflict-", R"(\d{8}-\d{6})", "Nextcloud"},
    Form{" (", R"(.+'s conflicted copy \d{4}-\d{2}-\d{2}(?: \(\d+\))?\))", "Dropbox"},
    // With -copyonconflict.
    Form{" (conflict", R"((?: #\d+)?_on_\d{4}-\d{2}-\d{2}\))", "Unison"},
};

} // namespace

bool QKParseConflictName(const std::string& stem, const std::string& fileName, QKConflictCopy& copy) {
    if (!fileName.starts_with(stem))
        return false;
    const std::string_view after = std::string_view(fileName).substr(stem.size());
    for (const Form& form : kForms) {
        // The set's own files and most other names part from every form at its lead; a pattern is made
        // only for a name that gets past it.
        if (!after.starts_with(form.lead))
            continue;
        const QRegularExpression shape(
            QStringLiteral("^") +
            QRegularExpression::escape(QFile::decodeName(QByteArray::fromStdString(stem))) +
            QRegularExpression::escape(QString::fromLatin1(form.lead)) + QString::fromLatin1(form.rest) +
            QStringLiteral(R"(\.(wrd|stg|cfg|log)$)"));
        const QRegularExpressionMatch match =
            shape.match(QFile::decodeName(QByteArray::fromStdString(fileName)));
        if (match.hasMatch()) {
            copy.path = fileName;
            copy.extension = match.captured(1).toStdString();
            copy.maker = form.maker;
            return true;
        }
    }
    return false;
}

std::vector<QKConflictCopy> QKFindConflictCopies(const std::string& recordFile) {
    std::vector<QKConflictCopy> copies;
    const std::string folder = QKFolderOf(recordFile);
    const std::string stem = QKDerivedFileName(recordFile, "").substr(folder.size());
    for (const std::string& entry : QKFolderEntries(folder)) {
        // Only names that begin with the set's name can be its copies; most of a folder is passed over here.
        if (!entry.starts_with(stem) || QKFolderExists(folder + entry))
            continue;
        QKConflictCopy copy;
        if (QKParseConflictName(stem, entry, copy)) {
            copy.path = folder + copy.path;
            copies.push_back(std::move(copy));
        }
    }
    return copies;
}
