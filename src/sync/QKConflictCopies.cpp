#include "sync/QKConflictCopies.h"

#include "store/QKFileIO.h"
#include "store/QKFileNames.h"

#include <QFile>
#include <QRegularExpression>
#include <array>

namespace {

struct Form {
    const char* pattern; // %1: the set's name
    const char* maker;
};

constexpr std::array kForms{
    Form{R"(%1\.sync-conflict-\d{8}-\d{6}-[A-Z0-9]{7})", "Syncthing"},
    Form{R"(%1 \(conflicted copy \d{4}-\d{2}-\d{2} \d{6}\))", "Nextcloud"},
    Form{R"(%1_conflict-\d{8}-\d{6})", "Nextcloud"},
    Form{R"(%1 \(.+'s conflicted copy \d{4}-\d{2}-\d{2}(?: \(\d+\))?\))", "Dropbox"},
    // With -copyonconflict.
    Form{R"(%1 \(conflict(?: #\d+)?_on_\d{4}-\d{2}-\d{2}\))", "Unison"},
};

} // namespace

bool QKParseConflictName(const std::string& stem, const std::string& fileName, QKConflictCopy& copy) {
    const QString name = QFile::decodeName(QByteArray::fromStdString(fileName));
    const QString escaped = QRegularExpression::escape(QFile::decodeName(QByteArray::fromStdString(stem)));
    for (const Form& form : kForms) {
        const QRegularExpression shape(QStringLiteral("^") + QString::fromLatin1(form.pattern).arg(escaped) +
                                       QStringLiteral(R"(\.(wrd|stg|cfg|log)$)"));
        const QRegularExpressionMatch match = shape.match(name);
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
