#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

// Files for whole-file reads and writes. Every failure is a FileError that carries its cause.
// Paths are UTF-8 on every platform.

namespace platform {

class FileError : public std::runtime_error {
public:
    enum class Cause { diskFull, fileNotFound, accessDenied, other };

    FileError(Cause cause, const std::string& path);

    Cause cause() const noexcept { return cause_; }

    // The cause of a failed system call's error code: errno on POSIX, GetLastError() on Windows.
    static Cause CauseOfSystemError(unsigned long code) noexcept;

private:
    Cause cause_;
};

// The system's handle of an open file, as an integer: a descriptor on POSIX, a HANDLE on Windows;
// -1 is none on both.
using NativeFile = std::intptr_t;
constexpr NativeFile kNoFile = -1;

// One open file, not shared: the handle is closed when the object goes.
class File {
public:
    // Opens an existing file for reading.
    static File OpenForReading(const std::string& path);

    // Creates a file or truncates an existing one, for writing.
    static File CreateOrTruncate(const std::string& path);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Reads up to count bytes; fewer only at the end of the file. Returns the number read.
    std::size_t Read(void* buffer, std::size_t count);

    // Writes all count bytes; a short write on a full disk is a diskFull error.
    void Write(const void* buffer, std::size_t count);

    // Closes the file, reporting a failure to flush what was written.
    void Close();

private:
    File(NativeFile handle, std::string path);
    // Closes a handle of the system's without a word: the one thing that differs by system here.
    static void Release(NativeFile handle) noexcept;

    NativeFile handle_;
    std::string path_;
};

// Writes a new version of a file beside the old one and puts it in the old one's place only when it
// is complete, so a failed save leaves the previous file exactly as it was.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& path);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the new version unless Commit succeeded.
    ~ReplacingFile();

    void Write(const void* buffer, std::size_t count);

    // Flushes the new version to the disk and renames it over the old one.
    void Commit();

private:
    std::string path_;
    std::string temporaryPath_;
    NativeFile handle_ = kNoFile;
    bool committed_ = false;
};

} // namespace platform
