// Names the data file can hold.
#include "accounting/storable_name.h"

#include "store/cp1251.h"
#include "store/ini_syntax.h"

bool StorableName(const std::string& name) {
    // A key alone is not enough: "a]b" is a valid key, but every section
    // built from it would be refused and its minutes silently lost.
    std::string bytes;
    return cp1251::FromUtf8(name, bytes) && ini::IsKeyName(bytes) && ini::IsSectionName(bytes);
}
