// The digital tray icon as Qt holds it: one QIcon with a picture of its own
// for every size trays ask for.
#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

#include <cstdint>
#include <string>

/// The digital icon's pictures, one per entry of kTrayIconSizes in that
/// order, each decoded from its .ico file; empty when any cannot be made.
QList<QImage> DigitalIconPictures(const std::string& text, std::uint32_t textColour,
                                  std::uint32_t backColour);

/// One QIcon holding each picture as the pixmap of its size, so a tray that
/// asks for one of those sizes gets it exactly, never a smoothed copy of
/// another. A null icon for no pictures.
QIcon DigitalIcon(const QList<QImage>& pictures);
