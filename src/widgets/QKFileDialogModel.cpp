/*
 * Replaces two display texts of the wrapped file model, the date and the name of the folder type,
 * and leaves other cells and roles to the base class.
 */
#include "widgets/QKFileDialogModel.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QLocale>

namespace {

// The columns of Qt's file model.
constexpr int kTypeColumn = 2;
constexpr int kDateColumn = 3;

} // namespace

QVariant QKFileDialogModel::data(const QModelIndex& index, int role) const {
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files == nullptr || role != Qt::DisplayRole)
        return QIdentityProxyModel::data(index, role);
    // The file model understands only its own indexes, so the proxy's index is mapped before
    // lastModified or isDir sees it.
    const QModelIndex source = mapToSource(index);
    if (index.column() == kDateColumn)
        return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
    if (index.column() == kTypeColumn && files->isDir(source))
        return QCoreApplication::translate("QKFileDialogModel", "Folder");
    return QIdentityProxyModel::data(index, role);
}
