// The manual page says what the program takes: its synopsis is the usage that the table of options
// gives, line by line.

#include "app/CommandLine.h"
#include "support/BuildPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// A groff line's text: a font macro's words (.B, .I, .BI, .IR, ...) as they print, \- as '-'.
std::string PrintedText(const std::string& line) {
    std::string text = line;
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) {
        text.replace(at, 2, "-");
    }
    if (!text.starts_with(".")) {
        return text;
    }
    const std::size_t space = text.find(' ');
    if (space == std::string::npos) {
        return "";
    }
    const std::string macro = text.substr(1, space - 1);
    std::istringstream words(text.substr(space + 1));
    std::string word;
    std::string printed;
    // The alternating macros (.RB, .IR, .BI) join their words; .B and .I keep the blanks.
    const std::string joiner = macro.size() == 2 ? "" : " ";
    while (words >> word) {
        if (word.size() >= 2 && word.front() == '"' && word.back() == '"') {
            word = word.substr(1, word.size() - 2);
        }
        printed += (printed.empty() ? "" : joiner) + word;
    }
    return printed;
}

// The synopsis as it prints: one line for each .br-separated group of source lines.
std::vector<std::string> ManualSynopsis(const std::filesystem::path& path) {
    std::ifstream page(path);
    std::vector<std::string> lines;
    std::string line;
    bool inSynopsis = false;
    std::string current;
    while (std::getline(page, line)) {
        if (line.starts_with(".SH")) {
            if (inSynopsis) {
                break;
            }
            inSynopsis = line == ".SH SYNOPSIS";
            continue;
        }
        if (!inSynopsis) {
            continue;
        }
        if (line == ".br") {
            lines.push_back(current);
            current.clear();
            continue;
        }
        const std::string text = PrintedText(line);
        if (!text.empty()) {
            current += (current.empty() ? "" : " ") + text;
        }
    }
    if (!current.empty()) {
        lines.push_back(current);
    }
    return lines;
}

std::vector<std::string> UsageLines() {
    std::istringstream usage(UsageText("Tarnwick"));
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(usage, line)) {
        lines.push_back(line.substr(line.find("Tarnwick")));
    }
    return lines;
}

TEST(ManualPage, SynopsisIsTheUsage) {
    const std::vector<std::string> synopsis = ManualSynopsis(BuildPath(TARNWICK_MANUAL_PAGE));
    ASSERT_FALSE(synopsis.empty()) << "no synopsis in " << TARNWICK_MANUAL_PAGE;
    EXPECT_EQ(synopsis, UsageLines());
}

TEST(ManualPage, ExplainsEveryOption) {
    std::ifstream page(BuildPath(TARNWICK_MANUAL_PAGE));
    std::string text((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    for (std::size_t at; (at = text.find("\\-")) != std::string::npos;) {
        text.replace(at, 2, "-");
    }
    for (const Option& option : CommandOptions()) {
        // Each option has its own paragraph: a tagged paragraph whose tag is the option.
        const std::string tag = option.argument.empty() ? ".B " + std::string(option.name)
                                                        : ".BI " + std::string(option.name);
        EXPECT_NE(text.find(".TP\n" + tag), std::string::npos) << option.name;
    }
}

} // namespace
