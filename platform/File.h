#pragma once

#include "platform/Interrupts.h"

#include <cstddef>
#include <cstdint>
#include <optional>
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
    // Opens an existing plain file for reading, without waiting for anything: a pipe, a device or
    // a folder is refused as accessDenied before a byte of it is read.
    static File OpenForReading(const std::string& path);

    // Whether anything is there under the path, looked up without opening it, so that a pipe or
    // a device is never waited for.
    static bool Exists(const std::string& path);

    // Creates a file or truncates an existing one, for writing.
    static File CreateOrTruncate(const std::string& path);

    // Opens an existing plain file to read it and write it again in place: nothing is created or
    // truncated. Anything but a plain file (a folder, a device) is refused as accessDenied.
    static File OpenForUpdate(const std::string& path);

    File(File&& other) noexcept;
    File& operator=(File&& other) noexcept;
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Reads up to count bytes; fewer only at the end of the file. Returns the number read.
    std::size_t Read(void* buffer, std::size_t count);

    // Writes all count bytes; a short write on a full disk is a diskFull error.
    void Write(const void* buffer, std::size_t count);

    // Writes count bytes from the file's start and ends the file after them.
    void Rewrite(const void* buffer, std::size_t count);

    // Goes back to the file's start, for reading or writing.
    void Rewind();
    // Moves on by count bytes without writing them: a write after it leaves a hole that reads as
    // zeros (and takes no space where the file system keeps holes).
    void Skip(std::uint64_t count);
    // Ends the file where reading or writing stands.
    void EndHere();

    // Puts what was written on the disk.
    void Flush();

    // Closes the file, reporting a failure to flush what was written.
    void Close();

private:
    friend class ReplacingFile;

    File(NativeFile handle, std::string path);
    // Closes a handle of the system's without a word: the one thing that differs by system here.
    static void Release(NativeFile handle) noexcept;

    NativeFile handle_;
    std::string path_;
};

// Saves a new version of a file so that a failure leaves the previous one as it was, and so that
// the file keeps what the user had. A symbolic link is followed and its final target gets the new
// version. Where it can, the new version is written beside the target and renamed over it once
// complete, with the target's owner, group and permissions (on Windows its attributes). The file
// is written in place instead when a rename would lose something: it has more than one name, its
// folder takes no new file, or its owner or group could not be given to the new version. In
// place, its old contents stay in a copy beside it, copied piece by piece, until the new ones are
// on the disk, and are written back if the new ones fail; only where the folder takes no copy, a
// small file's contents are kept in memory instead, and a larger file is refused. A file that may
// not be written is refused as accessDenied, never replaced; so is one that its owner made
// read-only (no write permission for anyone), even to the superuser, who could write it.
//
// An interrupt (InterruptHold) from the start of a save to its end waits until the save has
// cleaned up: the old file stays whole, or the new one is complete, and no temporary file stays.
class ReplacingFile {
public:
    explicit ReplacingFile(const std::string& path);
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // Removes the new version unless Commit succeeded.
    ~ReplacingFile();

    // Takes the new version's bytes; the file is touched only by Commit.
    void Write(const void* buffer, std::size_t count);

    // Puts the new version in the old one's place, on the disk.
    void Commit();

private:
    void CommitInPlace();
    // Writes the new version beside the target and renames it over the target.
    void CommitBeside();

    // The steps that differ by system.
    // The file that the path names once every symbolic link on the way is followed; the path
    // itself where it names no file yet. A name the system would take for something else than
    // the file it says is refused.
    static std::string FinalTarget(const std::string& path);
    static unsigned long LinkCount(const File& file);
    // Creates a new file in the target's folder under a name of its own, given back in name.
    // ownerOnly: readable by nobody but its owner, for a copy of the old contents.
    static File CreateBeside(const std::string& target, bool ownerOnly, std::string& name);
    // Gives the new version the old one's owner, group, permissions and attributes; false where
    // the system does not let this user keep them all.
    static bool KeepWhatTheFileHad(const File& old, const File& replacement);
    static void Remove(const std::string& path) noexcept;
    // Puts the closed new version at temporaryPath_ in the target's place.
    void ReplaceTarget();

    // First, so that it goes last, once every temporary file is gone.
    InterruptHold interruptHold_;
    std::string target_;
    std::string contents_;
    std::optional<File> inPlace_; // the target itself, open, when it is written in place
    std::optional<File> temporary_;
    std::string temporaryPath_;
    bool committed_ = false;
};

} // namespace platform
