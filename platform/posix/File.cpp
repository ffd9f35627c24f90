#include "platform/File.h"

#include <cerrno>
#include <climits>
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
    // Without waiting for a writer, should the path be a pipe, nor taking a terminal for the
    // program's own; anything but a plain file is refused below. A plain file reads as ever.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowErrno(path);
    }
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        throw FileError(FileError::Cause::accessDenied, path);
    }
    return File(descriptor, path);
}

bool File::Exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

File File::OpenForUpdate(const std::string& path) {
    // Without waiting for the other end, should the path be a pipe; it is refused below.
    const int descriptor = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowErrno(path);
    }
    struct stat info {};
    // A file that nobody may write was made so to keep it: the superuser, whom the open lets
    // through, keeps it too.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) ||
        (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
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

void File::Rewind() {
    if (::lseek(Descriptor(handle_), 0, SEEK_SET) != 0) {
        ThrowErrno(path_);
    }
}

void File::Skip(std::uint64_t count) {
    if (::lseek(Descriptor(handle_), static_cast<off_t>(count), SEEK_CUR) < 0) {
        ThrowErrno(path_);
    }
}

void File::EndHere() {
    const off_t here = ::lseek(Descriptor(handle_), 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(Descriptor(handle_), here) != 0) {
        ThrowErrno(path_);
    }
}

void File::Flush() {
    if (::fsync(Descriptor(handle_)) != 0) {
        ThrowErrno(path_);
    }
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

std::string ReplacingFile::FinalTarget(const std::string& path) {
    std::string target = path;
    // As many links as the system itself follows before it gives up with ELOOP.
    for (int hops = 0; hops < 40; ++hops) {
        struct stat info {};
        if (::lstat(target.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            // Not there yet (a new file, or a link to one) or no link: the file to write.
            return target;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t length = ::readlink(target.c_str(), link.data(), link.size());
        if (length < 0) {
            ThrowErrno(path);
        }
        if (static_cast<std::size_t>(length) == link.size()) {
            ThrowErrno(path, ENAMETOOLONG);
        }
        link.resize(static_cast<std::size_t>(length));
        target = link.starts_with('/') ? link : FolderOf(target) + "/" + link;
    }
    ThrowErrno(path, ELOOP);
}

unsigned long ReplacingFile::LinkCount(const File& file) {
    struct stat info {};
    if (::fstat(Descriptor(file.handle_), &info) != 0) {
        ThrowErrno(file.path_);
    }
    return static_cast<unsigned long>(info.st_nlink);
}

File ReplacingFile::CreateBeside(const std::string& target, bool ownerOnly, std::string& name) {
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const std::string folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "/.tarnwick-" + std::to_string(::getpid()) + "-" +
               std::to_string(counter++) + "-" + std::to_string(random() % 100000) + ".tmp";
        // Otherwise the mode is the one a plain create would give, after the user's umask.
        const int descriptor =
            ::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, ownerOnly ? 0600 : 0666);
        if (descriptor >= 0) {
            return File(descriptor, name);
        }
        if (errno != EEXIST) {
            name.clear();
            ThrowErrno(target);
        }
    }
    name.clear();
    ThrowErrno(target, EEXIST);
}

bool ReplacingFile::KeepWhatTheFileHad(const File& old, const File& replacement) {
    struct stat had {};
    struct stat got {};
    const int descriptor = Descriptor(replacement.handle_);
    if (::fstat(Descriptor(old.handle_), &had) != 0 || ::fstat(descriptor, &got) != 0) {
        return false;
    }
    // Owner and group first: a change of owner clears the set-user and set-group bits.
    if ((had.st_uid != got.st_uid || had.st_gid != got.st_gid) &&
        ::fchown(descriptor, had.st_uid, had.st_gid) != 0) {
        return false;
    }
    return ::fchmod(descriptor, had.st_mode & 07777) == 0;
}

void ReplacingFile::Remove(const std::string& path) noexcept {
    ::unlink(path.c_str());
}

void ReplacingFile::ReplaceTarget() {
    if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0) {
        ThrowErrno(target_);
    }
    committed_ = true;
    // The rename itself reaches the disk with its folder.
    const int folder = ::open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace platform
