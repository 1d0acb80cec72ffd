// A scratch folder of the running test's own: under the test temp folder, named by a prefix, the
// test's suite and name and the process id, so that two checkouts (or two runs of one program)
// testing at once never share a folder. It is not made; callers make and remove it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

namespace test_support {

inline std::filesystem::path UniqueTestFolder(std::string_view prefix) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name(prefix);
    if (info) name += std::string("-") + info->test_suite_name() + "-" + info->name();
    name += "-" + std::to_string(::getpid());
    // Parameterised suites and tests carry '/' in their names.
    std::replace(name.begin(), name.end(), '/', '_');
    return std::filesystem::path(::testing::TempDir()) / name;
}

}  // namespace test_support
