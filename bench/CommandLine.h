#pragma once

#include <initializer_list>
#include <map>
#include <string>

// The flags of a benchmark program, each written "--name value". An unknown flag or one without
// a value throws std::invalid_argument, so a typo never runs a benchmark with defaults.
class CommandLine {
public:
    CommandLine(int argc, char** argv, std::initializer_list<const char*> known);

    long Number(const std::string& name, long fallback) const;
    std::string Text(const std::string& name, const std::string& fallback) const;

private:
    std::map<std::string, std::string> values_;
};
