// Qt's Russian locale, and its Russian catalogue from Qt's translations folder.
#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "app/log.h"

void UseRussianLocale() {
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
}

bool InstallRussianTranslations() {
    // A portable folder (the Windows program) carries the catalogue beside
    // the program; an installed Qt keeps it in its own folder.
    const QString beside = QCoreApplication::applicationDirPath() + QStringLiteral("/translations");
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Owned by the application: it must outlive every dialog.
    auto* translator = new QTranslator(QCoreApplication::instance());
    if ((!translator->load(QStringLiteral("qtbase_ru"), beside) &&
         !translator->load(QStringLiteral("qtbase_ru"), folder)) ||
        !QCoreApplication::installTranslator(translator)) {
        qCWarning(lcTaviro) << "Qt's Russian texts (qtbase_ru.qm) not found in" << folder
                            << "- standard dialogs stay in English";
        delete translator;
        return false;
    }
    return true;
}
