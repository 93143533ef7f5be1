#include "store/erase_every_copy.h"

#include <vector>

#include "store/profile_store.h"

namespace {
// Far more copies than a hand edit makes; a bound all the same.
constexpr int kMostCopies = 64;
} // namespace

bool EraseEveryCopy(ProfileStore& store, const std::string& section) {
    const std::string current = store.CurrentSection;
    ProfileStore::Batch batch(store);
    bool ok = true;
    std::vector<std::string> keys;
    for (int copy = 0; copy < kMostCopies; ++copy) {
        ok = store.EraseSection(section) && ok;
        // A copy left without keys holds no days: nothing to bring back.
        store.CurrentSection = section;
        store.ReadSectionKeys(keys);
        if (keys.empty())
            break;
    }
    store.CurrentSection = current;
    return batch.Commit() && ok;
}
