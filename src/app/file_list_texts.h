// The file dialog's list in Russian: Qt's own file dialog writes the dates of
// its list in the system's locale and names a folder's kind in English
// whatever the catalogue says; this model in front of the list writes both
// in the program's locale.
#pragma once

#include <QIdentityProxyModel>

class RussianFileList final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};
