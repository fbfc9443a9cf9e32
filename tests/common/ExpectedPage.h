// Whole pages a test expects byte for byte, kept as files in the test folder's expected/ (passed
// in as TESSAVO_EXPECTED_DIR), so that a change of a page shows as a diff of that page.
//
// After a deliberate change of the pages, run the tests once with TESSAVO_UPDATE_EXPECTED=1:
// ExpectPage then writes the page it got into the file instead of comparing. Review the result
// with git diff, then run the tests again without the variable.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <source_location>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#ifndef TESSAVO_EXPECTED_DIR
#error "the test target needs TESSAVO_EXPECTED_DIR (tessavo_add_test defines it)"
#endif

inline void ExpectPage(const std::string& page, const std::string& name,
                       std::source_location where = std::source_location::current())
{
    const std::string path = std::string(TESSAVO_EXPECTED_DIR) + "/" + name;
    const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()), "expected page " + path);
    const char* update = std::getenv("TESSAVO_UPDATE_EXPECTED");
    if (update && std::string_view(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << page;
        out.close();
        EXPECT_TRUE(out.good()) << "cannot write " << path;
        return;
    }
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in.is_open()) << "missing; run the test with TESSAVO_UPDATE_EXPECTED=1 to write it";
    const std::string expected{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(page, expected);
}
