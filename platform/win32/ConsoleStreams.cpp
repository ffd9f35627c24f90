#include "platform/ConsoleStreams.h"

#include "StandardHandle.h"
#include "Utf16.h"
#include "WindowsApi.h"

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

namespace {

// The length of `text` without a UTF-8 sequence cut short at its end, which waits for the rest.
std::size_t CompleteLength(const std::string& text) {
    std::size_t start = text.size();
    // Back over continuation bytes to the lead byte of the last sequence, at most three of them.
    while (start > 0 && text.size() - start < 4 &&
           (static_cast<unsigned char>(text[start - 1]) & 0xC0) == 0x80) {
        --start;
    }
    if (start == 0) {
        return text.size();
    }
    const auto lead = static_cast<unsigned char>(text[start - 1]);
    const std::size_t needed = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    return text.size() - (start - 1) < needed ? start - 1 : text.size();
}

// A standard handle's text: UTF-16 through WriteConsoleW to a console, UTF-8 to anything else;
// kept when there is no handle, for the user to see in another way.
class StandardHandleBuffer : public std::streambuf {
public:
    explicit StandardHandleBuffer(DWORD which) : which_(which) {}
    ~StandardHandleBuffer() override { Flush(true); }
    StandardHandleBuffer(const StandardHandleBuffer&) = delete;
    StandardHandleBuffer& operator=(const StandardHandleBuffer&) = delete;

    // What was kept since the last call.
    std::string TakeUnwritten() { return std::exchange(unwritten_, {}); }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) {
            return traits_type::not_eof(c);
        }
        pending_ += traits_type::to_char_type(c);
        if (c == '\n' || pending_.size() >= 4096) {
            Flush(false);
        }
        return c;
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override {
        pending_.append(text, static_cast<std::size_t>(count));
        if (pending_.find('\n') != std::string::npos || pending_.size() >= 4096) {
            Flush(false);
        }
        return count;
    }

    int sync() override { return Flush(true) ? 0 : -1; }

private:
    // Writes what is pending; a sequence cut short waits for its rest unless everything must go.
    bool Flush(bool everything) {
        const std::size_t length = everything ? pending_.size() : CompleteLength(pending_);
        if (length == 0) {
            return true;
        }
        const std::string_view text = std::string_view(pending_).substr(0, length);
        const HANDLE handle = ::GetStdHandle(which_);
        bool written = true;
        DWORD mode = 0;
        if (!LeadsSomewhere(which_)) {
            unwritten_ += text;
        } else if (::GetConsoleMode(handle, &mode)) {
            const std::wstring wide = Widen(text);
            DWORD done = 0;
            written = ::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &done,
                                      nullptr) != FALSE;
        } else {
            // Lines end in CR LF in a file, as the C library's text mode writes them.
            std::string bytes;
            for (const char c : text) {
                if (c == '\n') {
                    bytes += '\r';
                }
                bytes += c;
            }
            DWORD done = 0;
            written = ::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &done,
                                  nullptr) != FALSE;
        }
        pending_.erase(0, length);
        return written;
    }

    DWORD which_;
    std::string pending_;
    std::string unwritten_;
};

StandardHandleBuffer& ErrorBuffer() {
    static StandardHandleBuffer buffer(STD_ERROR_HANDLE);
    return buffer;
}

} // namespace

std::ostream& StandardOutput() {
    static StandardHandleBuffer buffer(STD_OUTPUT_HANDLE);
    static std::ostream stream(&buffer);
    return stream;
}

std::ostream& StandardError() {
    static std::ostream stream(&ErrorBuffer());
    return stream;
}

std::string TakeUnwrittenErrors() {
    StandardError().flush();
    return ErrorBuffer().TakeUnwritten();
}

} // namespace platform
