// Which resources a language identifier reads.

#include "res/Language.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

struct LanguageCase {
    std::uint16_t language;
    res::Language expected;
};

class ResourceLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

// German and Japanese in any region get their own resources; everybody else gets English.
TEST_P(ResourceLanguageTest, PicksTheResourceLanguage) {
    EXPECT_EQ(res::LanguageOfId(GetParam().language), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Languages, ResourceLanguageTest,
                         ::testing::Values(LanguageCase{1031, res::Language::German},
                                           LanguageCase{3079, res::Language::German},
                                           LanguageCase{1041, res::Language::Japanese},
                                           LanguageCase{1033, res::Language::English},
                                           LanguageCase{1036, res::Language::English},
                                           LanguageCase{2052, res::Language::English}));

} // namespace
