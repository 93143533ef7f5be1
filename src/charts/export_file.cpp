/*
 * Replaces a file's content in one step: the path is probed and a link resolved to its target, the
 * text goes into a new file beside that target, and a rename puts it in place. Each step runs only
 * if the one before succeeded, and a failure after the new file exists ends with its removal.
 */
#include "charts/export_file.h"

#include <optional>

#include "store/file_ops.h"

namespace {

using fileops::Status;

constexpr const char* kPartSuffix = ".part";

} // namespace

TextFileSave SaveTextFile(const std::string& path, const std::string& text) {
    std::string target = path;
    fileops::FileIdentity present;
    Status probed = fileops::Probe(path, present);
    if (probed == Status::NotRegular) {
        // A link: written through when it is the user's own and leads to a
        // file; another user's link in a shared folder is never followed.
        const std::optional<std::string> linked = fileops::LinkTarget(path);
        if (linked && fileops::OwnerOf(path) == fileops::Ownership::Other &&
            fileops::OthersMayWriteFolder(fileops::FolderOf(path)))
            return TextFileSave::OthersLink;
        if (!linked)
            return TextFileSave::NotRegular;
        target = *linked;
        // Probed again because `present` and `probed` must describe the file that will be
        // replaced, not the link; the link may also lead to a folder or device, which the next
        // test refuses.
        probed = fileops::Probe(target, present);
    }
    if (probed == Status::NotRegular)
        return TextFileSave::NotRegular;
    if (probed != Status::Ok && probed != Status::Missing)
        return TextFileSave::Failed;

    fileops::OpenFile file;
    std::string temp;
    // Made beside the resolved target, not beside the link, so that the rename stays within one
    // folder.
    if (fileops::CreateUniqueBeside(target, kPartSuffix, false, file, temp) != Status::Ok)
        return TextFileSave::Failed;
    // The text is synced before the rename; otherwise a crash could leave the new name on
    // incomplete content.
    bool written = file.Append(text) == Status::Ok && file.SyncAll() == Status::Ok;
    // Only an existing target has access settings to carry over; for a missing one `present`
    // describes nothing.
    if (written && probed == Status::Ok)
        written = file.TakeAccessOf(present) == Status::Ok;
    // Closed before the rename or removal, since Windows as a rule refuses both for an open file.
    file.Close();
    if (!written || fileops::Replace(temp, target) != Status::Ok) {
        fileops::Remove(temp);
        return TextFileSave::Failed;
    }
    return TextFileSave::Saved;
}
