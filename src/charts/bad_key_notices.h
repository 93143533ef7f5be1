// Remembers which malformed day keys the user has already been told about,
// so a key that every refresh meets again is named only once per run.
#pragma once

#include <set>
#include <string>

class BadKeyNotices {
public:
    /// True the first time `key` is seen, false on every later call.
    bool FirstSighting(const std::string& key) { return seen_.insert(key).second; }

private:
    std::set<std::string> seen_;
};
