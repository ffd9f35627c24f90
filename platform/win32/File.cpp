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

// Names that Windows takes for something other than the file they say: a device (CON.srv is the
// console), another file (a trailing dot or blank is dropped: "a.srv." is a.srv) or a stream of
// another file ("a:b.srv" is the stream b.srv of a). Refused rather than written somewhere else;
// so is a path of MAX_PATH or more, which Windows refuses to a program such as this one, and Wine
// does not.
void RefuseNamesOfOtherThings(const std::string& path) {
    if (Wide(path).size() >= MAX_PATH) {
        throw FileError(FileError::Cause::other, path);
    }
    const auto separator = path.find_last_of("/\\");
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const bool drive = separator == std::string::npos && name.size() >= 2 && name[1] == ':';
    bool refused = name.empty() || name.back() == '.' || name.back() == ' ' ||
                   name.find(':', drive ? 2 : 0) != std::string::npos;
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') {
        stem.pop_back();
    }
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; });
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
        refused = refused || stem == device;
    }
    if ((stem.starts_with("COM") || stem.starts_with("LPT")) && stem.size() == 4 &&
        stem[3] >= '1' && stem[3] <= '9') {
        refused = true;
    }
    if (refused) {
        throw FileError(FileError::Cause::other, path);
    }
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
    // A device's name (CON, COM1, NUL) is not even opened: opening a port changes its lines.
    RefuseNamesOfOtherThings(path);
    // A folder fails here with "access denied", as it should: it is not a file to read.
    const HANDLE handle = Open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        ThrowLastError(path);
    }
    // A pipe or a device by another name would keep a read waiting.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        throw FileError(FileError::Cause::accessDenied, path);
    }
    return File(Native(handle), path);
}

bool File::Exists(const std::string& path) {
    const std::optional<std::wstring> wide = WidenExactly(path);
    return wide && ::GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

File File::OpenForUpdate(const std::string& path) {
    // A read-only file fails here with "access denied": it is never replaced either.
    const HANDLE handle = Open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        ThrowLastError(path);
    }
    // A device under a file's name (CON, a serial port) is no file to rewrite.
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        throw FileError(FileError::Cause::accessDenied, path);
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

void File::Rewind() {
    if (!::SetFilePointerEx(Handle(handle_), LARGE_INTEGER{}, nullptr, FILE_BEGIN)) {
        ThrowLastError(path_);
    }
}

void File::Skip(std::uint64_t count) {
    LARGE_INTEGER distance{};
    distance.QuadPart = static_cast<LONGLONG>(count);
    if (!::SetFilePointerEx(Handle(handle_), distance, nullptr, FILE_CURRENT)) {
        ThrowLastError(path_);
    }
}

void File::EndHere() {
    if (!::SetEndOfFile(Handle(handle_))) {
        ThrowLastError(path_);
    }
}

void File::Flush() {
    if (!::FlushFileBuffers(Handle(handle_))) {
        ThrowLastError(path_);
    }
}

void File::Close() {
    if (handle_ == kNoFile) {
        return;
    }
    if (!::CloseHandle(Handle(std::exchange(handle_, kNoFile)))) {
        ThrowLastError(path_);
    }
}

std::string ReplacingFile::FinalTarget(const std::string& path) {
    RefuseNamesOfOtherThings(path);
    // Opened without access, which follows every symbolic link and junction on the way.
    const HANDLE handle =
        ::CreateFileW(Wide(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return path; // not there yet, or the open for writing will say why not
    }
    std::wstring final(MAX_PATH, L'\0');
    DWORD length = ::GetFinalPathNameByHandleW(handle, final.data(),
                                               static_cast<DWORD>(final.size()), VOLUME_NAME_DOS);
    if (length >= final.size()) {
        final.resize(length);
        length = ::GetFinalPathNameByHandleW(handle, final.data(), static_cast<DWORD>(final.size()),
                                             VOLUME_NAME_DOS);
    }
    ::CloseHandle(handle);
    if (length == 0 || length >= final.size()) {
        return path;
    }
    final.resize(length);
    // The name comes as \\?\C:\… or \\?\UNC\server\share\…: back to the form of the path given.
    if (final.starts_with(L"\\\\?\\UNC\\")) {
        final.replace(0, 8, L"\\\\");
    } else if (final.starts_with(L"\\\\?\\")) {
        final.erase(0, 4);
    }
    return Narrow(final);
}

unsigned long ReplacingFile::LinkCount(const File& file) {
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(Handle(file.handle_), &info)) {
        ThrowLastError(file.path_);
    }
    return info.nNumberOfLinks;
}

File ReplacingFile::CreateBeside(const std::string& target, bool /*ownerOnly*/, std::string& name) {
    // A new file takes its folder's access control list: no mode to give it here.
    static std::atomic<unsigned> counter{0};
    std::random_device random;
    const std::string folder = FolderOf(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = folder + "\\.tarnwick-" + std::to_string(::GetCurrentProcessId()) + "-" +
               std::to_string(counter++) + "-" + std::to_string(random() % 100000) + ".tmp";
        const HANDLE handle = Open(name, GENERIC_READ | GENERIC_WRITE, 0, CREATE_NEW);
        if (handle != INVALID_HANDLE_VALUE) {
            return File(Native(handle), name);
        }
        if (const DWORD error = ::GetLastError();
            error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) {
            name.clear();
            ThrowLastError(target, error);
        }
    }
    name.clear();
    ThrowLastError(target, ERROR_FILE_EXISTS);
}

bool ReplacingFile::KeepWhatTheFileHad(const File& old, const File& replacement) {
    // The security descriptor goes over with ReplaceFileW; the attributes are set here. A
    // read-only file never gets this far: it cannot be opened for writing.
    constexpr DWORD kKept = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(Handle(old.handle_), &info)) {
        return false;
    }
    FILE_BASIC_INFO basic{};
    basic.FileAttributes = (info.dwFileAttributes & kKept) != 0 ? info.dwFileAttributes & kKept
                                                                : FILE_ATTRIBUTE_NORMAL;
    return ::SetFileInformationByHandle(Handle(replacement.handle_), FileBasicInfo, &basic,
                                        sizeof basic) != 0;
}

void ReplacingFile::Remove(const std::string& path) noexcept {
    if (const std::optional<std::wstring> wide = WidenExactly(path)) {
        ::DeleteFileW(wide->c_str());
    }
}

void ReplacingFile::ReplaceTarget() {
    const std::wstring target = Wide(target_);
    const std::wstring replacement = Wide(temporaryPath_);
    // Replacing keeps the old file's owner and security, as the new version of that file.
    if (::ReplaceFileW(target.c_str(), replacement.c_str(), nullptr,
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        committed_ = true;
        return;
    }
    const DWORD error = ::GetLastError();
    // No old file to replace; or the old one is already gone and only the rename failed, when
    // the new version must not be lost.
    if (error != ERROR_FILE_NOT_FOUND && error != ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
        ThrowLastError(target_, error);
    }
    if (!::MoveFileExW(replacement.c_str(), target.c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD moveError = ::GetLastError();
        // The new version is then all there is of the file: it stays under its temporary name.
        committed_ = error == ERROR_UNABLE_TO_MOVE_REPLACEMENT;
        ThrowLastError(target_, moveError);
    }
    committed_ = true;
}

} // namespace platform
