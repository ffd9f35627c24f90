#include "app/PortOption.h"
#include "platform/CApplication.h"

#include <cstdio>
#include <stdexcept>

int main(int argc, char** argv) {
    try {
        if (const auto port = FindPortOption(argc, argv)) {
            UsePortOption(*port);
        }
    } catch (const std::invalid_argument& error) {
        std::fprintf(stderr, "Tarnwick: %s\n", error.what());
        return 2;
    }
    return platform::RunApplication(argc, argv);
}
