// Functions bound on first call: they behave as the imported ones, and a
// library or function that is not there is a clear error, not a jump to 0.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "base/late_bound_win.h"
#include "base/late_shell_win.h"

namespace qm {
namespace {

TEST(LateBound, CallsThroughToTheSystemFunction) {
    int count = 0;
    LPWSTR* arguments = late::CommandLineToArgvW(L"program \"two words\" three", &count);
    ASSERT_NE(arguments, nullptr);
    ASSERT_EQ(count, 3);
    EXPECT_STREQ(arguments[1], L"two words");
    LocalFree(arguments);
}

TEST(LateBound, WhatCannotBeFoundIsAnErrorThatNamesIt) {
    struct Row {
        const wchar_t* dll;
        const char* entry;
        const char* missing; // what the error must name
    };
    const Row rows[] = {
        {L"no-such-library-here.dll", "Anything", "no-such-library-here.dll"},
        {L"shell32.dll", "NoSuchFunctionHere", "NoSuchFunctionHere"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.missing);
        try {
            LateBoundAddress(row.dll, row.entry);
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(row.missing), std::string::npos) << e.what();
        }
    }
}

} // namespace
} // namespace qm
