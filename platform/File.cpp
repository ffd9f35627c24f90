#include "File.h"

#include <utility>

namespace platform {

FileError::FileError(Cause cause, const std::string& path)
    : std::runtime_error(path), cause_(cause) {}

File::File(NativeFile handle, std::string path) : handle_(handle), path_(std::move(path)) {}

File::File(File&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoFile)), path_(std::move(other.path_)) {}

File& File::operator=(File&& other) noexcept {
    if (this != &other) {
        if (handle_ != kNoFile) {
            Release(handle_);
        }
        handle_ = std::exchange(other.handle_, kNoFile);
        path_ = std::move(other.path_);
    }
    return *this;
}

File::~File() {
    if (handle_ != kNoFile) {
        Release(handle_);
    }
}

} // namespace platform
