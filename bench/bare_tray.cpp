// The peer of the start-up and memory figures: a bare Qt Widgets program
// that holds the data file's bytes and shows a tray icon, nothing more.
// Built a second time as bare_tray_linked with the program's other Qt
// libraries linked in (Multimedia, D-Bus), unused, to tell their share.
#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>

#ifdef BARE_TRAY_LINKED
#include <QDBusConnectionInterface>
#include <QSoundEffect>
#endif

int main(int argc, char** argv) {
    QApplication app(argc, argv);
#ifdef BARE_TRAY_LINKED
    // Referenced, so that the libraries are loaded at exec as the program's are.
    const QMetaObject* volatile linked[] = {&QSoundEffect::staticMetaObject,
                                            &QDBusConnectionInterface::staticMetaObject};
    (void)linked;
#endif
    QByteArray data;
    if (argc > 1) {
        QFile file(QString::fromLocal8Bit(argv[1]));
        if (file.open(QIODevice::ReadOnly))
            data = file.readAll();
    }
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    QSystemTrayIcon icon{QIcon(picture)};
    icon.setToolTip(QString::number(data.size()));
    icon.show();
    return app.exec();
}
