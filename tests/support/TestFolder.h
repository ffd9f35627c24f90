#pragma once

// The path of a folder of the running test's own in the temporary directory. A parameterised
// test's name has a '/' in it, which would make the folder one below a shared parent that nobody
// removes; here it becomes a '-'. The test makes the folder and removes it again.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

inline std::filesystem::path TestFolder(const std::string& prefix) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = prefix + "-" + std::to_string(::getpid()) + "-" + test->test_suite_name() +
                       "-" + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    return std::filesystem::temp_directory_path() / name;
}
