#include "platform/File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <utility>

namespace platform {

namespace {

[[noreturn]] void ThrowErrno(const std::string& path, int error = errno) {
    throw FileError(FileError::CauseOfSystemError(static_cast<unsigned long>(error)), path);
}

void WriteAll(int descriptor, const void* buffer, std::size_t count, const std::string& path) {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (count > 0) {
        const ssize_t written = ::write(descriptor, bytes, count);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(path);
        }
        if (written == 0) {
            throw FileError(FileError::Cause::diskFull, path);
        }
        bytes += written;
        count -= static_cast<std::size_t>(written);
    }
}

int Descriptor(NativeFile handle) {
    return static_cast<int>(handle);
}

std::string FolderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

FileError::Cause FileError::CauseOfSystemError(unsigned long code) noexcept {
    switch (static_cast<int>(code)) {
    case ENOSPC:
    case EDQUOT:
        return Cause::diskFull;
    case ENOENT:
    case ENOTDIR:
        return Cause::fileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
        return Cause::accessDenied;
    default:
        return Cause::other;
    }
}

void File::Release(NativeFile handle) noexcept {
    ::close(Descriptor(handle));
}

File File::OpenForReading(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowErrno(path);
    }
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        throw FileError(FileError::Cause::accessDenied, path);
    }
    return File(descriptor, path);
}

File File::CreateOrTruncate(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        ThrowErrno(path);
    }
    return File(descriptor, path);
}

std::size_t File::Read(void* buffer, std::size_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t total = 0;
    while (total < count) {
        const ssize_t got = ::read(Descriptor(handle_), bytes + total, count - total);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowErrno(path_);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::size_t>(got);
    }
    return total;
}

void File::Write(const void* buffer, std::size_t count) {
    WriteAll(Descriptor(handle_), buffer, count, path_);
}

void File::Close() {
    if (handle_ == kNoFile) {
        return;
    }
    const int descriptor = Descriptor(std::exchange(handle_, kNoFile));
    if (::close(descriptor) != 0 && errno != EINTR) {
        ThrowErrno(path_);
    }
}

ReplacingFile::ReplacingFile(const std::string& path) : path_(path) {
    // A file the user may not write stays as it is, as it would if it were truncated in place.
    const int existing = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (existing >= 0) {
        ::close(existing);
    } else if (errno != ENOENT) {
        ThrowErrno(path_);
    }
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const std::string folder = FolderOf(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath_ = folder + "/.tarnwick-" + std::to_string(::getpid()) + "-" +
                         std::to_string(counter++) + "-" + std::to_string(random() % 100000) +
                         ".tmp";
        // The mode is the one a plain create would give, after the user's umask.
        const int descriptor =
            ::open(temporaryPath_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            handle_ = descriptor;
            return;
        }
        if (errno != EEXIST) {
            ThrowErrno(path_);
        }
    }
    ThrowErrno(path_, EEXIST);
}

ReplacingFile::~ReplacingFile() {
    if (handle_ != kNoFile) {
        ::close(Descriptor(handle_));
    }
    if (!committed_) {
        ::unlink(temporaryPath_.c_str());
    }
}

void ReplacingFile::Write(const void* buffer, std::size_t count) {
    WriteAll(Descriptor(handle_), buffer, count, path_);
}

void ReplacingFile::Commit() {
    // An existing file keeps its permissions across the replacement.
    struct stat old {};
    if (::stat(path_.c_str(), &old) == 0) {
        ::fchmod(Descriptor(handle_), old.st_mode & 07777);
    }
    if (::fsync(Descriptor(handle_)) != 0) {
        ThrowErrno(path_);
    }
    const int descriptor = Descriptor(std::exchange(handle_, kNoFile));
    if (::close(descriptor) != 0 && errno != EINTR) {
        ThrowErrno(path_);
    }
    if (::rename(temporaryPath_.c_str(), path_.c_str()) != 0) {
        ThrowErrno(path_);
    }
    committed_ = true;
}

} // namespace platform
