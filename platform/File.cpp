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

namespace {

std::string ReadToEnd(File& file) {
    std::string content;
    char buffer[4096];
    std::size_t got = 0;
    do {
        got = file.Read(buffer, sizeof buffer);
        content.append(buffer, got);
    } while (got == sizeof buffer);
    return content;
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
    const std::string old = ReadToEnd(file);
    // The copy beside the file outlives a crash of the program halfway through; a folder that
    // takes no new file leaves the copy in memory only.
    std::string copyPath;
    try {
        File copy = CreateBeside(target_, true, copyPath);
        copy.Write(old.data(), old.size());
        copy.Flush();
        copy.Close();
    } catch (const FileError&) {
        if (!copyPath.empty()) {
            Remove(std::exchange(copyPath, std::string()));
        }
    }
    try {
        file.Rewrite(contents_.data(), contents_.size());
        file.Flush();
    } catch (const FileError&) {
        bool restored = true;
        try {
            file.Rewrite(old.data(), old.size());
            file.Flush();
        } catch (const FileError&) {
            restored = false;
        }
        // Where the old contents could not be written back, the copy is all that is left of them.
        if (restored && !copyPath.empty()) {
            Remove(copyPath);
        }
        throw;
    }
    if (!copyPath.empty()) {
        Remove(copyPath);
    }
    file.Close();
    committed_ = true;
}

} // namespace platform
