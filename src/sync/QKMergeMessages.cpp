/*
 * Turns the figures of a save report, a count of items brought back or a journal's path into
 * translated sentences. A merge is told as one sentence on changes from elsewhere, if there were
 * any, then one for each conflict copy in the report's order. The code keeps no state and only
 * reads its arguments, so calls may come in any order.
 */
#include "sync/QKMergeMessages.h"

#include "sync/clsQKLexoradManager.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

QString tr(const char* text) {
    return QCoreApplication::translate("QKMergeMessages", text);
}

// Takes the bytes of a path in the file system's encoding and gives the last component alone,
// without its folder.
QString nameOf(const std::string& path) {
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(path))).fileName();
}

QString itemCounts(const QKMergeCounts& items) {
    return tr("%1 new, %2 changed and %3 removed items")
        .arg(items.added)
        .arg(items.changed)
        .arg(items.removed);
}

QString fromOutside(const QKSaveReport& report) {
    // Filled by position, so this order must follow the fields of QKMergeCounts.
    const QKMergeCounts items{report.itemsAddedThere, report.itemsChangedThere, report.itemsRemovedThere,
                              report.itemsOlderThere};
    // Total() leaves out olderThere, so it is tested by itself: a merge that only kept newer
    // changes made here is still told.
    if (items.Total() == 0 && items.olderThere == 0 && !report.stagesTakenFromThere &&
        !report.settingsTakenFromThere)
        return {};
    // With 2 added, 1 changed and the stage table taken, this ends "2 new, 1 changed and 0 removed
    // items came from there, with its stage table."
    QString text = tr("The set was changed on another computer or by another program while it was open here; "
                      "the newest change of each item was kept: %1 came from there")
                       .arg(itemCounts(items));
    if (report.stagesTakenFromThere)
        text += tr(", with its stage table");
    if (report.settingsTakenFromThere)
        text += tr(", with its settings");
    if (items.olderThere > 0)
        text += tr(", and %1 items changed there earlier than here kept the change made here")
                    .arg(items.olderThere);
    return text + tr(".");
}

QString copySentence(const QKConflictCopyReport& copy) {
    if (copy.unreadable)
        return tr("%1, a conflict copy made by %2, cannot be read and was left where it is.")
            .arg(nameOf(copy.path), QString::fromStdString(copy.maker));
    QString what;
    // The first case that applies is the only one told: a copy that gave 3 items and its stage
    // table is described by its items.
    if (copy.items.Total() > 0)
        what = tr("%1 came from it").arg(itemCounts(copy.items));
    else if (copy.historyEntries > 0)
        what = tr("%1 answers of its history came from it").arg(copy.historyEntries);
    else if (copy.stagesTaken)
        what = tr("its stage table came from it");
    else if (copy.settingsTaken)
        what = tr("its settings came from it");
    else
        what = tr("nothing in it was newer than the set");
    const QString where =
        copy.movedTo.empty()
            ? tr("it could not be moved and stays beside the set")
            : tr("it was moved to %1").arg(QFile::decodeName(QByteArray::fromStdString(copy.movedTo)));
    // One arg() call fills all four places in a single pass, so a "%1" within a file name is not
    // taken for a place to fill.
    return tr("%1, a conflict copy made by %2, was merged: %3; %4.")
        .arg(nameOf(copy.path), QString::fromStdString(copy.maker), what, where);
}

} // namespace

namespace QKMergeMessages {

QString Merge(const QKSaveReport& report) {
    QStringList sentences;
    if (const QString outside = fromOutside(report); !outside.isEmpty())
        sentences << outside;
    for (const QKConflictCopyReport& copy : report.conflictCopies)
        sentences << copySentence(copy);
    return sentences.join(u' ');
}

QString BroughtBack(std::uint32_t items) {
    if (items == 0)
        return {};
    return tr("The last session with this set ended without saving; %1 items changed in it were brought back "
              "from its journal.")
        .arg(items);
}

QString UnreadableJournal(const std::string& journal) {
    return tr("%1 was written by a newer version of QK Lexorad, or is not a journal, so it was left as it "
              "is. "
              "Your answers are kept in this program until the set is saved.")
        .arg(nameOf(journal));
}

} // namespace QKMergeMessages
