// Writing an export's text as a whole file: through a temporary file of a
// name no one can foresee beside it, renamed into place when complete, so
// that the output is the new text or what was there, and no other file is
// touched: not a file that happens to bear a temporary-looking name, not the
// target of a link planted in its place, not a device or a pipe.
#pragma once

#include <string>

enum class TextFileSave {
    Saved,
    NotRegular, ///< the output is a device, a pipe, a folder or a broken link: refused
    OthersLink, ///< the output is another user's link in a folder all may write: refused
    Failed,     ///< it could not be written; nothing was left behind
};

/// Writes `text` as the whole file at `path`. An existing file keeps its
/// permission bits; a link of the user's own is written through to its file.
TextFileSave SaveTextFile(const std::string& path, const std::string& text);
