// Sets the simulation up from the environment when the library loads, and writes its logs to a
// file when the process ends: so a test can run the unchanged program as a process of its own and
// still choose the servo's behaviour and read the wire.
//
//   TARNWICK_SIM      control calls separated by ';', each name=value:
//                     device_present=0|1  fail=ENTRY,AFTER,TIMES  servo_id=BYTE,WORD
//                     foreign_devices=COUNT,TALKING
//                     servo_silent=N  corrupt_replies=MODE  answer_any_id_word=0|1
//                     servo_block=<30 hex digits>  line_time=0|1  read_timeout_cap_ms=N
//   TARNWICK_SIM_LOG  file that receives at exit one line per write, "write <ns> <ok> <hex>",
//                     one per other driver call, "call <text>", and "servo <hex>", the servo's
//                     stored block
//
// A setting it does not understand ends the process at once, so a test never runs on a setup it
// did not ask for.

#include "SimControl.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void Refuse(std::string_view item) {
    std::fprintf(stderr, "simulated adapter: cannot use TARNWICK_SIM item '%.*s'\n",
                 static_cast<int>(item.size()), item.data());
    std::abort();
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

long Number(const std::string& text, std::string_view item) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0') {
        Refuse(item);
    }
    return value;
}

std::vector<long> Numbers(const std::string& text, std::size_t count, std::string_view item) {
    const std::vector<std::string> parts = Split(text, ',');
    if (parts.size() != count) {
        Refuse(item);
    }
    std::vector<long> values;
    for (const std::string& part : parts) {
        values.push_back(Number(part, item));
    }
    return values;
}

void Apply(std::string_view item) {
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos) {
        Refuse(item);
    }
    const std::string_view name = item.substr(0, equals);
    const std::string value(item.substr(equals + 1));
    if (name == "device_present") {
        sim_set_device_present(static_cast<int>(Number(value, item)));
    } else if (name == "fail") {
        const std::vector<std::string> parts = Split(value, ',');
        if (parts.size() != 3) {
            Refuse(item);
        }
        sim_fail(parts[0].c_str(), static_cast<int>(Number(parts[1], item)),
                 static_cast<int>(Number(parts[2], item)));
    } else if (name == "foreign_devices") {
        const std::vector<long> foreign = Numbers(value, 2, item);
        sim_set_foreign_devices(static_cast<int>(foreign[0]), static_cast<int>(foreign[1]));
    } else if (name == "servo_id") {
        const std::vector<long> id = Numbers(value, 2, item);
        sim_set_servo_id(static_cast<std::uint8_t>(id[0]), static_cast<std::uint16_t>(id[1]));
    } else if (name == "servo_silent") {
        sim_set_servo_silent(static_cast<int>(Number(value, item)));
    } else if (name == "corrupt_replies") {
        sim_set_corrupt_replies(static_cast<int>(Number(value, item)));
    } else if (name == "answer_any_id_word") {
        sim_set_answer_any_id_word(static_cast<int>(Number(value, item)));
    } else if (name == "servo_block") {
        if (value.size() != 30) {
            Refuse(item);
        }
        std::uint8_t block[15];
        for (std::size_t i = 0; i < 15; ++i) {
            char* end = nullptr;
            const std::string digits = value.substr(2 * i, 2);
            block[i] = static_cast<std::uint8_t>(std::strtoul(digits.c_str(), &end, 16));
            if (*end != '\0') {
                Refuse(item);
            }
        }
        sim_set_servo_block(block);
    } else if (name == "line_time") {
        sim_set_line_time(static_cast<int>(Number(value, item)));
    } else if (name == "read_timeout_cap_ms") {
        sim_set_read_timeout_cap_ms(static_cast<std::uint32_t>(Number(value, item)));
    } else {
        Refuse(item);
    }
}

void WriteHex(std::FILE* file, const std::uint8_t* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        std::fprintf(file, "%02X", bytes[i]);
    }
}

void WriteLog() {
    const char* path = std::getenv("TARNWICK_SIM_LOG");
    std::FILE* file = path != nullptr ? std::fopen(path, "w") : nullptr;
    if (file == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < sim_write_count(); ++i) {
        std::uint8_t bytes[256];
        std::int64_t timeNs = 0;
        int succeeded = 0;
        const std::size_t size = sim_write_get(i, bytes, sizeof bytes, &timeNs, &succeeded);
        std::fprintf(file, "write %lld %d ", static_cast<long long>(timeNs), succeeded);
        WriteHex(file, bytes, size < sizeof bytes ? size : sizeof bytes);
        std::fputc('\n', file);
    }
    for (std::size_t i = 0; i < sim_call_count(); ++i) {
        char text[256];
        sim_call_get(i, text, sizeof text);
        std::fprintf(file, "call %s\n", text);
    }
    std::uint8_t block[15];
    sim_get_servo_block(block);
    std::fputs("servo ", file);
    WriteHex(file, block, sizeof block);
    std::fputc('\n', file);
    std::fclose(file);
}

__attribute__((constructor)) void SetUpFromEnvironment() {
    const char* setup = std::getenv("TARNWICK_SIM");
    if (setup != nullptr && *setup != '\0') {
        for (const std::string& item : Split(setup, ';')) {
            if (!item.empty()) {
                Apply(item);
            }
        }
    }
    if (std::getenv("TARNWICK_SIM_LOG") != nullptr) {
        // Registered after the simulation exists, so it runs before anything of it could go.
        std::atexit(WriteLog);
    }
}

} // namespace
