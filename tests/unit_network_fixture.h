// The data file and a fake platform of the network watch tests.
#pragma once

#include "platform/fake/fake_platform.h"
#include "support/data_file_test.h"
#include "support/net_rows.h"

class NetworkStoreTest : public DataFileTest {
protected:
    FakePlatform platform;
};
