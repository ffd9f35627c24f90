#include "File.h"

#include <algorithm>
#include <utility>
#include <vector>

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

void File::Rewrite(const void* buffer, std::size_t count) {
    Rewind();
    Write(buffer, count);
    EndHere();
}

namespace {

constexpr std::size_t kPiece = 1 << 20;
// The most of a file's old contents that are kept in memory where no copy can be made beside it.
constexpr std::size_t kMostInMemory = 1 << 20;

// Copies a file's contents from its start into another from its start, piece by piece, and ends
// the other there. A piece of zeros is skipped rather than written, so that a sparse file's copy
// is as sparse. false when `interruptible` and an interrupt came before the copy was done.
bool CopyContents(File& from, File& to, bool interruptible) {
    std::vector<char> piece(kPiece);
    from.Rewind();
    to.Rewind();
    std::size_t got = 0;
    do {
        if (interruptible && InterruptHold::Pending()) {
            return false;
        }
        got = from.Read(piece.data(), piece.size());
        if (std::all_of(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(got),
                        [](char c) { return c == 0; })) {
            to.Skip(got);
        } else {
            to.Write(piece.data(), got);
        }
    } while (got == piece.size());
    to.EndHere();
    return true;
}

// A small file's whole contents into `content`; false for a larger file.
bool ReadSmall(File& file, std::string& content) {
    content.assign(kMostInMemory + 1, '\0');
    file.Rewind();
    content.resize(file.Read(content.data(), content.size()));
    return content.size() <= kMostInMemory;
}

} // namespace

ReplacingFile::ReplacingFile(const std::string& path) : target_(FinalTarget(path)) {
    try {
        inPlace_ = File::OpenForUpdate(target_);
    } catch (const FileError& e) {
        if (e.cause() != FileError::Cause::fileNotFound) {
            throw;
        }
        temporary_ = CreateBeside(target_, false, temporaryPath_);
        return;
    }
    // A rename would give the new version to one name only.
    if (LinkCount(*inPlace_) > 1) {
        return;
    }
    try {
        temporary_ = CreateBeside(target_, false, temporaryPath_);
    } catch (const FileError& e) {
        // A folder that takes no new file: the file itself may still be written.
        if (e.cause() != FileError::Cause::accessDenied) {
            throw;
        }
        return;
    }
    if (!KeepWhatTheFileHad(*inPlace_, *temporary_)) {
        temporary_.reset();
        Remove(std::exchange(temporaryPath_, std::string()));
        return;
    }
    inPlace_.reset();
}

ReplacingFile::~ReplacingFile() {
    temporary_.reset();
    if (!committed_ && !temporaryPath_.empty()) {
        Remove(temporaryPath_);
    }
}

void ReplacingFile::Write(const void* buffer, std::size_t count) {
    contents_.append(static_cast<const char*>(buffer), count);
}

void ReplacingFile::Commit() {
    if (inPlace_) {
        CommitInPlace();
    } else {
        CommitBeside();
    }
}

void ReplacingFile::CommitBeside() {
    temporary_->Write(contents_.data(), contents_.size());
    temporary_->Flush();
    temporary_->Close();
    temporary_.reset();
    ReplaceTarget();
}

void ReplacingFile::CommitInPlace() {
    File& file = *inPlace_;
    // The old contents in a copy beside the file, which outlives a crash of the program halfway
    // through; in memory only where the folder takes no copy.
    std::string copyPath;
    std::optional<File> copy;
    std::string old;
    bool copied = false;
    try {
        copy = CreateBeside(target_, true, copyPath);
        copied = CopyContents(file, *copy, true);
        copy->Flush();
    } catch (const FileError&) {
        copy.reset();
        if (!copyPath.empty()) {
            Remove(std::exchange(copyPath, std::string()));
        }
        // A larger file is not saved without a copy on the disk.
        if (!ReadSmall(file, old)) {
            throw;
        }
        copied = true;
    }
    const auto dropCopy = [&] {
        copy.reset();
        if (!copyPath.empty()) {
            Remove(copyPath);
        }
    };
    if (!copied) {
        // Interrupted: the file is as it was, and the interrupt ends the process once this save
        // has gone.
        dropCopy();
        throw FileError(FileError::Cause::other, target_);
    }
    try {
        file.Rewrite(contents_.data(), contents_.size());
        file.Flush();
    } catch (const FileError&) {
        bool restored = true;
        try {
            if (copy) {
                CopyContents(*copy, file, false);
            } else {
                file.Rewrite(old.data(), old.size());
            }
            file.Flush();
        } catch (const FileError&) {
            restored = false;
        }
        // Where the old contents could not be written back, the copy is all that is left of them.
        if (restored) {
            dropCopy();
        }
        throw;
    }
    dropCopy();
    file.Close();
    committed_ = true;
}

} // namespace platform
