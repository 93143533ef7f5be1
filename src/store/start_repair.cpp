#include "store/start_repair.h"

#include "store/file_ops.h"
#include "store/ini_file.h"

StartRepair RepairDataFileAtStart(const std::string& dataFile, bool removeTemps) {
    StartRepair done;
    // The store writes where a link to its data file led at first.
    const std::string target = fileops::LinkTarget(dataFile).value_or(dataFile);
    done.Redo = redo::ApplyPending(redo::Folder(), target);
    if (!removeTemps)
        return done;

    const std::string folder = fileops::FolderOf(target);
    const std::string name = fileops::NameOf(target);
    // Earlier versions used the one fixed name "<data file>.tmp".
    const std::string fixedTemp = name + IniFile::kTempSuffix;
    for (const std::string& entry : fileops::FolderNames(folder)) {
        if (entry != fixedTemp && !fileops::IsUniqueNameFor(entry, name, IniFile::kTempSuffix))
            continue;
        const std::string path = folder + "/" + entry;
        fileops::FileIdentity id;
        // Only a regular file of the user's own: never another user's file.
        if (fileops::OwnerOf(path) != fileops::Ownership::User ||
            fileops::Probe(path, id) != fileops::Status::Ok)
            continue;
        if (fileops::Remove(path) == fileops::Status::Ok)
            done.RemovedTemps.push_back(path);
    }
    return done;
}
