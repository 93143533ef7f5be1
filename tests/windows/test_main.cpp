// main() of the Windows platform tests: a child mode when the command line
// names one, the tests otherwise.
#include "windows/child_process.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (auto code = windows_test::RunChildModeIfAsked())
        return *code;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
