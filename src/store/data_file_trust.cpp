/*
 * Decides from the folder's permissions and the name's owner whether a data file may be used, and
 * words the refusal for the user.
 */
#include "store/data_file_trust.h"

#include "store/file_ops.h"

DataFileTrust TrustOfDataFile(const std::string& path) {
    // A missing file counts as Own too: OwnerOf then gives Absent, not Other. The owner is looked
    // up only when others may write the folder.
    if (!fileops::OthersMayWriteFolder(fileops::FolderOf(path)) ||
        fileops::OwnerOf(path) != fileops::Ownership::Other)
        return DataFileTrust::Own;
    // The name itself is looked at: a link (or anything else that is no
    // regular file) is never followed.
    fileops::FileIdentity id;
    // Every other status, Denied and Failed included, gives OthersFile, so a probe that fails
    // still ends in refusal.
    return fileops::Probe(path, id) == fileops::Status::NotRegular ? DataFileTrust::OthersLink
                                                                   : DataFileTrust::OthersFile;
}

std::string RefusedDataFileText(const std::string& path, DataFileTrust trust) {
    switch (trust) {
    case DataFileTrust::Own:
        break;
    case DataFileTrust::OthersFile:
        return "файл данных " + path +
               " принадлежит другому пользователю, а его папку могут менять все: он не "
               "используется";
    case DataFileTrust::OthersLink:
        return "на месте файла данных " + path +
               " — ссылка (или не обычный файл) другого пользователя, а папку могут менять "
               "все: она не используется";
    }
    return {};
}
