// The file dialog's list in Russian.
#include "app/file_list_texts.h"

#include <QFileSystemModel>
#include <QLocale>

namespace {
const char* const kFolder = "Папка";
// The columns of Qt's file system model.
constexpr int kKindColumn = 2;
constexpr int kDateColumn = 3;
} // namespace

QVariant RussianFileList::data(const QModelIndex& index, int role) const {
    // Null for any other source model, or none; every cell then keeps the base class's text.
    const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
    if (files && role == Qt::DisplayRole) {
        // lastModified and isDir take the file model's own indexes, not this proxy's.
        const QModelIndex source = mapToSource(index);
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        // Plain files fall through and keep the kind text Qt gives them.
        if (index.column() == kKindColumn && files->isDir(source))
            return QString::fromUtf8(kFolder);
    }
    return QIdentityProxyModel::data(index, role);
}
