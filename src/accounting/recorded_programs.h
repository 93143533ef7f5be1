// The programs whose minutes are on record for a user, running or not, so
// that the history of any of them can be charted.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class ProfileStore;

/// The keys of the user's watched set (user + " process") whose day section
/// (user + " " + program) holds at least one day key, in the watched set's
/// file order. A program's minutes are counted only while it is ticked, and
/// ticking writes its key to the watched set, where it stays; so the set
/// names every program that can have days. Listing the file's sections by
/// the prefix user + " " instead would take the sections of a user named
/// "Иван Петров" for programs of "Иван".
std::vector<std::string> RecordedPrograms(ProfileStore& store, const std::string& user);

/// RecordedPrograms for a page that asks every refresh: whether a program's
/// section holds a day is kept until that section changes, so an unchanged
/// file is not listed again.
class RecordedProgramList {
public:
    std::vector<std::string> Of(ProfileStore& store, const std::string& user);

private:
    struct Known {
        std::uint64_t Version = 0;
        bool HoldsADay = false;
    };
    std::unordered_map<std::string, Known> sections_;
};
