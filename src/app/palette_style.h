// Drop-down lists in the list colours on every system: the Windows Vista and
// Windows 11 styles draw a closed drop-down list as a themed button and
// ignore its palette, so yellow text came out on white. There those lists
// are drawn by the Fusion style, which paints them in their palette.
#pragma once

#include <QString>
#include <vector>

class QAbstractScrollArea;
class QComboBox;
class QObject;

/// Whether a style (by QStyle::name()) draws closed drop-down lists without
/// their palette's colours.
bool StyleIgnoresListPalette(const QString& styleName);

/// The scroll bars of a list keep the window's colours whatever the list's
/// own: a list black on black would otherwise hide its scroll bar.
void KeepScrollBarsInWindowColours(QAbstractScrollArea& list);

/// Where the application's style ignores their palette, the lists get a
/// Fusion style owned by `owner`; elsewhere nothing changes. Idempotent.
void LetListsShowTheirColours(QObject& owner, const std::vector<QComboBox*>& lists);
