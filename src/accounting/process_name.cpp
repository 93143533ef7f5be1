// Reduced process names and case-blind name matching.
#include "accounting/process_name.h"

#include "store/cp1251.h"

std::string ReduceProcessName(const std::string& exeName) {
    // Windows snapshots may give a full path with "\" or a drive's ":";
    // the Linux platform gives bare names, but "/" is cut the same way.
    auto cut = exeName.find_last_of("\\:/");
    std::string name = cut == std::string::npos ? exeName : exeName.substr(cut + 1);
    auto dot = name.rfind('.');
    if (dot != std::string::npos)
        name.erase(dot);
    return name;
}

std::string NameFoldKey(const std::string& name) {
    // The data file matches its names by the code page's folding; a name the
    // code page cannot hold is never stored, so it matches only itself. The
    // tag keeps the two kinds of key from ever meeting.
    std::string key;
    if (cp1251::FromUtf8(name, key)) {
        for (auto& c : key)
            c = static_cast<char>(cp1251::Fold(static_cast<unsigned char>(c)));
        return 'c' + key;
    }
    return 'u' + name;
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    return NameFoldKey(a) == NameFoldKey(b);
}
