// `taviro --export CHART --month MM.YYYY --image FILE.png|FILE.svg [--size
// WxH]`: the chart of a month drawn as the window draws it, from the data
// file only read, without a display (the caller runs Qt offscreen).
#pragma once

#include <QSize>
#include <iosfwd>
#include <string>

#include "charts/export_request.h"

/// The picture's size when the command line gives none.
inline constexpr int kImageWidth = 800;
inline constexpr int kImageHeight = 480;

/// Draws the chart `request` names (Users, Internet or Traffic; its Month
/// set) for its user and saves it at `imagePath`, SVG when the name ends in
/// ".svg", else PNG. Problems go to `err` in words; 0 when saved.
int RunCommandLineImage(const ExportRequest& request, const std::string& dataFilePath,
                        const std::string& imagePath, QSize size, std::ostream& err);
