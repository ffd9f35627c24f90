#pragma once

#include <stdexcept>
#include <string>

// A settings block that does not fit the connected servo.
class CompatibilityError : public std::runtime_error {
public:
    explicit CompatibilityError(const std::string& message) : std::runtime_error(message) {}
};
