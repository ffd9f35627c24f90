/*
 * Parses benchmark flags as name-and-value pairs into a map; a flag given twice keeps its later
 * value.
 */
#include "CommandLine.h"

#include <algorithm>
#include <stdexcept>

CommandLine::CommandLine(int argc, char** argv, std::initializer_list<const char*> known) {
    // Steps by two, so "--runs 5 --link serial" reads flags at positions 1 and 3 and their values
    // at 2 and 4.
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        const bool isKnown =
            std::any_of(known.begin(), known.end(), [&](const char* flag) { return name == flag; });
        if (!isKnown) {
            throw std::invalid_argument("unknown flag " + name);
        }
        if (i + 1 >= argc) {
            throw std::invalid_argument("flag " + name + " needs a value");
        }
        values_[name] = argv[i + 1];
    }
}

long CommandLine::Number(const std::string& name, long fallback) const {
    const auto it = values_.find(name);
    if (it == values_.end()) {
        return fallback;
    }
    std::size_t used = 0;
    const long value = std::stol(it->second, &used);
    // stol stops at the first non-digit, so "5x" uses 1 of its 2 characters and is refused, as are
    // "0" and "-3".
    if (used != it->second.size() || value <= 0) {
        throw std::invalid_argument("flag " + name + " needs a positive whole number");
    }
    return value;
}

std::string CommandLine::Text(const std::string& name, const std::string& fallback) const {
    const auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}
