// The temporary data folder of a test.
#include "support/temp_data_dir.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

#include "store/cp1251.h"

// Keeps the data file in a folder that QTemporaryDir removes with the object, converting between
// the tests' UTF-8 and the cp1251 on disk.
TempDataDir::TempDataDir() = default;

std::string TempDataDir::Folder() const {
    return dir_.path().toStdString();
}

std::string TempDataDir::DataPath() const {
    return Folder() + "/taviro.ini";
}

bool TempDataDir::DataFileExists() const {
    return QFileInfo::exists(QString::fromStdString(DataPath()));
}

void TempDataDir::WriteIni(const std::string& utf8Text) const {
    std::string bytes;
    // Converted before the file is opened, so text that does not fit throws without truncating an
    // existing file.
    if (!cp1251::FromUtf8(utf8Text, bytes))
        throw std::invalid_argument("test INI text does not fit cp1251");
    QFile file(QString::fromStdString(DataPath()));
    // Opened without the Text flag, so line ends reach the disk exactly as the test wrote them.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the test data file");
    file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

std::string TempDataDir::ReadIni() const {
    QFile file(QString::fromStdString(DataPath()));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return cp1251::ToUtf8(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
