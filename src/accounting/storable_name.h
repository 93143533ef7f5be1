// Whether a user or process name can live in the data file: as a key
// ("Users", U + " process", U + " type process") and inside the section
// names built from it ("Dats " + U, U + " " + P, ...).
#pragma once

#include <string>

/// True when the name is a key and a section name the INI layout holds in
/// cp1251: no "=", no "]", no leading ";" or "[", no blank at either end, no
/// line break, only characters the code page has.
bool StorableName(const std::string& name);
