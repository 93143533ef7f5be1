#include "app/data_file_choice.h"

#include "platform/platform.h"
#include "store/data_file_trust.h"

DataFileChoice ChooseDataFile(Platform* platform, const std::string& given) {
    const std::string path = given.empty() ? platform->DataFilePath() : given;
    const DataFileTrust trust = TrustOfDataFile(path);
    if (trust == DataFileTrust::Own)
        return {path, {}};
    const std::string refused = RefusedDataFileText(path, trust);
    if (!given.empty())
        return {{}, refused + "."};
    const std::string own = platform->UserDataFilePath();
    return {own, refused + ".\nДанные ведутся в вашем собственном файле данных " + own + "."};
}
