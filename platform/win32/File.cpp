#include "platform/File.h"

#include "Utf16.h"
#include "WindowsApi.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <random>
#include <string>
#include <utility>

namespace platform {

namespace {

[[noreturn]] void ThrowLastError(const std::string& path, DWORD error = ::GetLastError()) {
    throw FileError(FileError::CauseOfSystemError(error), path);
}

HANDLE Handle(NativeFile file) {
    return reinterpret_cast<HANDLE>(file);
}

NativeFile Native(HANDLE handle) {
    return reinterpret_cast<NativeFile>(handle);
}

// The system's file names are UTF-16.
std::wstring Wide(const std::string& path) {
    std::optional<std::wstring> wide = WidenExactly(path);
    if (!wide) {
        ThrowLastError(path, ERROR_NO_UNICODE_TRANSLATION);
    }
    return std::move(*wide);
}

HANDLE Open(const std::string& path, DWORD access, DWORD share, DWORD disposition) {
    return ::CreateFileW(Wide(path).c_str(), access, share, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

void WriteAll(HANDLE handle, const void* buffer, std::size_t count, const std::string& path) {
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    while (count > 0) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count, 1u << 30));
        DWORD written = 0;
        if (!::WriteFile(handle, bytes, chunk, &written, nullptr)) {
            ThrowLastError(path);
        }
        if (written == 0) {
            throw FileError(FileError::Cause::diskFull, path);
        }
        bytes += written;
        count -= written;
    }
}

std::string FolderOf(const std::string& path) {
    const auto separator = path.find_last_of("/\\");
    if (separator == std::string::npos) {
        return ".";
    }
    return path.substr(0, separator == 0 ? 1 : separator);
}

} // namespace

FileError::Cause FileError::CauseOfSystemError(unsigned long code) noexcept {
    switch (code) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return Cause::diskFull;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return Cause::fileNotFound;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
        return Cause::accessDenied;
    default:
        return Cause::other;
    }
}

void File::Release(NativeFile handle) noexcept {
    ::CloseHandle(Handle(handle));
}

File File::OpenForReading(const std::string& path) {
    // A folder fails here with "access denied", as it should: it is not a file to read.
    const HANDLE handle = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        ThrowLastError(path);
    }
    return File(Native(handle), path);
}

File File::CreateOrTruncate(const std::string& path) {
    const HANDLE handle = Open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    if (handle == INVALID_HANDLE_VALUE) {
        ThrowLastError(path);
    }
    return File(Native(handle), path);
}

std::size_t File::Read(void* buffer, std::size_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t total = 0;
    while (total < count) {
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(count - total, 1u << 30));
        DWORD got = 0;
        if (!::ReadFile(Handle(handle_), bytes + total, chunk, &got, nullptr)) {
            ThrowLastError(path_);
        }
        if (got == 0) {
            break;
        }
        total += got;
    }
    return total;
}

void File::Write(const void* buffer, std::size_t count) {
    WriteAll(Handle(handle_), buffer, count, path_);
}

void File::Close() {
    if (handle_ == kNoFile) {
        return;
    }
    if (!::CloseHandle(Handle(std::exchange(handle_, kNoFile)))) {
        ThrowLastError(path_);
    }
}

ReplacingFile::ReplacingFile(const std::string& path) : path_(path) {
    // A file the user may not write stays as it is, as it would if it were truncated in place.
    const HANDLE existing = Open(
        path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
    if (existing != INVALID_HANDLE_VALUE) {
        ::CloseHandle(existing);
    } else if (const DWORD error = ::GetLastError();
               error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND) {
        ThrowLastError(path_, error);
    }
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const std::string folder = FolderOf(path);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryPath_ = folder + "\\.tarnwick-" + std::to_string(::GetCurrentProcessId()) + "-" +
                         std::to_string(counter++) + "-" + std::to_string(random() % 100000) +
                         ".tmp";
        const HANDLE handle = Open(temporaryPath_, GENERIC_WRITE, 0, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE) {
            handle_ = Native(handle);
            return;
        }
        if (const DWORD error = ::GetLastError();
            error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            ThrowLastError(path_, error);
        }
    }
    ThrowLastError(path_, ERROR_FILE_EXISTS);
}

ReplacingFile::~ReplacingFile() {
    if (handle_ != kNoFile) {
        ::CloseHandle(Handle(handle_));
    }
    if (!committed_) {
        ::DeleteFileW(Wide(temporaryPath_).c_str());
    }
}

void ReplacingFile::Write(const void* buffer, std::size_t count) {
    WriteAll(Handle(handle_), buffer, count, path_);
}

void ReplacingFile::Commit() {
    if (!::FlushFileBuffers(Handle(handle_))) {
        ThrowLastError(path_);
    }
    if (!::CloseHandle(Handle(std::exchange(handle_, kNoFile)))) {
        ThrowLastError(path_);
    }
    const std::wstring target = Wide(path_);
    const std::wstring replacement = Wide(temporaryPath_);
    // Replacing keeps the old file's attributes and security, as the new version of that file.
    if (::ReplaceFileW(target.c_str(), replacement.c_str(), nullptr,
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        committed_ = true;
        return;
    }
    const DWORD error = ::GetLastError();
    // No old file to replace; or the old one is already gone and only the rename failed, when
    // the new version must not be lost.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        ThrowLastError(path_, error);
    }
    if (!::MoveFileExW(replacement.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = ::GetLastError();
        // The new version is then all there is of the file: it stays under its temporary name.
        committed_ = error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
        ThrowLastError(path_, moveError);
    }
    committed_ = true;
}

} // namespace platform
