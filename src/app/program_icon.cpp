// Loads the program's icon from the compiled-in resources.
#include "app/program_icon.h"

#include <QSize>

// The resources live in a static library: nothing references their
// registration, so the linker would drop it unless it is called by name.
// (At global scope: the macro declares the registration function in the
// enclosing namespace.)
static void RegisterResources() {
    Q_INIT_RESOURCE(taviro);
}

QIcon ProgramIcon() {
    static const QIcon icon = [] {
        RegisterResources();
        QIcon i;
        for (int size : {16, 22, 24, 32, 48, 64, 128})
            i.addFile(QStringLiteral(":/icons/taviro-%1.png").arg(size), QSize(size, size));
        return i;
    }();
    return icon;
}
