#pragma once

#include <QIdentityProxyModel>

// What a file dialog lists, in the interface language rather than the machine's: Qt's file model dates its
// files in the system's locale and names a folder in whatever its catalogue holds.
class QKFileDialogModel final : public QIdentityProxyModel {
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};
