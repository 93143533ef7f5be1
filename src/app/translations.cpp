// Loads Qt's Russian catalogue from Qt's translations folder.
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/log.h"

bool InstallRussianTranslations() {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application: it must outlive every dialog.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_ru"), folder) ||
        !QCoreApplication::installTranslator(translator)) {
        qCWarning(lcTaviro) << "Qt's Russian texts (qtbase_ru.qm) not found in" << folder
                            << "- standard dialogs stay in English";
        delete translator;
        return false;
    }
    return true;
}
