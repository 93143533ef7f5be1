// The tray icon's tooltip: the active user, today's time at the computer and
// today's modem traffic.
#pragma once

#include <cstddef>
#include <string>

/// The tooltip keeps this many characters (code points), the rest is cut.
inline constexpr std::size_t kTrayTooltipLength = 60;

/// The tooltip's line separator on Linux desktops.
inline constexpr const char* kTrayTooltipLineBreak = "\n";

/// user, "просидел " hours ":" minutes, "IN " received "Кб,OUT " sent "Кб",
/// lines joined by lineBreak, cut to the first kTrayTooltipLength characters
/// of the UTF-8 text. Minutes below zero (possible for the all-users entry
/// after a user was deleted) show a minus sign before the split magnitude:
/// -125 reads "-2:5". A non-empty lastLine (the exact figure of an icon that
/// shows it in a larger unit) comes after the traffic, before the cut.
std::string TrayTooltip(const std::string& user, int minutes, int receivedKb, int sentKb,
                        const std::string& lineBreak = kTrayTooltipLineBreak,
                        const std::string& lastLine = {});

/// The first count code points of a UTF-8 text (a byte that does not begin a
/// valid sequence counts as one character).
std::string FirstCodePoints(const std::string& utf8, std::size_t count);
