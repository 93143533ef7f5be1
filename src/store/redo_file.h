// The redo file of a rewrite in place. Where the data file's folder takes no
// new files, a change of the file's length is written over the file itself,
// which a kill can leave half done. The whole new content is therefore
// first put, with its length and a checksum, in a redo file in the user's
// own state folder (written beside and renamed, so it exists whole or not at
// all); the file is then rewritten and the redo file removed. A redo file
// found later means a rewrite that may not have ended: applying it again
// gives the content that rewrite was to leave.
#pragma once

#include <string>
#include <string_view>

namespace redo {

/// Where redo files go: the user's private state folder; empty when there is
/// none to write.
std::string Folder();
/// Puts redo files in `folder` instead (tests); empty: the state folder again.
void SetFolder(std::string folder);

/// The redo file of the data file at `dataFile` within `folder`: one name
/// per data file, whatever path names it.
std::string PathFor(const std::string& folder, const std::string& dataFile);

/// Writes `content` as the redo of `dataFile`, whole and on the disk when
/// true is returned.
bool Write(const std::string& folder, const std::string& dataFile, std::string_view content);

/// Removes the redo of `dataFile` (done, or no longer wanted).
void Remove(const std::string& folder, const std::string& dataFile);

enum class Outcome {
    None,    ///< no redo file, or the data file already holds its content
    Applied, ///< the data file was rewritten with the redo's content
    Broken,  ///< a redo file that is not whole or not for this data file: removed
    Failed,  ///< the data file could not be rewritten: the redo file stays
};

/// Applies a redo file of `dataFile` left by an interrupted rewrite, before
/// anything reads the data file; the redo file is gone unless Failed.
Outcome ApplyPending(const std::string& folder, const std::string& dataFile);

} // namespace redo
