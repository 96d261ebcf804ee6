#include <gtest/gtest.h>

#include "base/record.h"

namespace qm {
namespace {

struct SizedRecord {
    uint32_t size;
    uint32_t flags;
    char name[8];
};

TEST(Record, ZeroRecordClearsAndStoresTheSize) {
    SizedRecord r{99, 7, "abc"};
    ZeroRecord(r);
    EXPECT_EQ(r.size, sizeof(SizedRecord));
    EXPECT_EQ(r.flags, 0u);
    EXPECT_EQ(r.name[0], 0);

    uint8_t small[3] = {1, 2, 3};
    ZeroRecord(small, sizeof small);  // too small for the size field: only cleared
    EXPECT_EQ(small[0] | small[1] | small[2], 0);
    ZeroRecord(nullptr, 16);          // nothing to fill
}

} // namespace
} // namespace qm
