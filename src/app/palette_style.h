// Drop-down lists in the list colours on every system: the Windows Vista and
// Windows 11 styles draw a closed drop-down list as a themed button and
// ignore its palette, so yellow text came out on white. There those lists
// are drawn by the Fusion style, which paints them in their palette.
#pragma once

#include <QString>
#include <vector>

class QComboBox;
class QObject;

/// Whether a style (by QStyle::name()) draws closed drop-down lists without
/// their palette's colours.
bool StyleIgnoresListPalette(const QString& styleName);

/// Where the application's style ignores their palette, the lists get a
/// Fusion style owned by `owner`; elsewhere nothing changes. Idempotent.
void LetListsShowTheirColours(QObject& owner, const std::vector<QComboBox*>& lists);
