// The data file of the accounting tests, seeded one section at a time
// through the store itself.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include "support/data_file_test.h"

class AccountingStoreTest : public DataFileTest {
protected:
    void Seed(const std::string& section,
              std::initializer_list<std::pair<std::string, std::string>> keys) {
        for (const auto& [k, v] : keys)
            Write(section, k, v);
    }
};
