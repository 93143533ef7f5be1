// A temporary folder holding the data file taviro.ini for one test. Tests
// write and read the file as UTF-8 text; on disk it is cp1251, as always.
#pragma once

#include <QTemporaryDir>
#include <string>

class TempDataDir {
public:
    TempDataDir();

    bool IsValid() const { return dir_.isValid(); }
    std::string Folder() const;
    /// Full path of taviro.ini in the folder.
    std::string DataPath() const;
    bool DataFileExists() const;

    /// Writes the data file from UTF-8 text (converted to cp1251).
    void WriteIni(const std::string& utf8Text) const;
    /// The data file as UTF-8 text; empty when there is none.
    std::string ReadIni() const;

private:
    QTemporaryDir dir_;
};
