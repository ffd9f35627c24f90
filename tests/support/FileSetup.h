#pragma once

// Files as users keep them, made the same way on every system: symbolic links, folders that take
// no new file, a file's owner, permissions and attributes. Under Wine a Windows program can make
// neither a symbolic link (Wine 8 answers success and makes none) nor a folder that refuses new
// files (it ignores the read-only attribute of folders and maps no access list to them); there
// the system's own tools do it, as a user of Wine would, and Windows programs see the result as
// a link or a locked folder.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include "framework/win32/WindowsApi.h"
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace file_setup {

namespace fs = std::filesystem;

#if defined(_WIN32)

// A path as the host names it under Wine; empty where there is no such name.
inline std::wstring HostPath(const fs::path& path) {
    using Convert = char* (*)(const wchar_t*);
    const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void (*)()>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (convert == nullptr) {
        return {};
    }
    char* name = convert(fs::absolute(path).wstring().c_str());
    if (name == nullptr) {
        return {};
    }
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, name, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, name, -1, wide.data(), length);
    ::HeapFree(::GetProcessHeap(), 0, name);
    return wide;
}

// Runs a command of the host's shell under Wine, with the arguments as $1, $2, ...; false outside
// Wine, or when it failed or did not finish within ten seconds. Wine gives no end of a host's
// process to wait for: the command leaves a mark when it has done its work.
inline bool RunOnHost(const std::wstring& command, const std::vector<std::wstring>& arguments) {
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr) {
        return false;
    }
    static int runs = 0;
    const fs::path mark =
        fs::temp_directory_path() /
        ("host-done-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++runs));
    const std::wstring hostMark = HostPath(mark);
    if (hostMark.empty()) {
        return false;
    }
    // As the host's argument list is split from this line: quotes inside an argument escaped.
    const auto quoted = [](const std::wstring& text) {
        std::wstring result = L"\"";
        for (const wchar_t c : text) {
            result += c == L'"' ? L"\\\"" : std::wstring(1, c);
        }
        return result + L"\"";
    };
    std::wstring line =
        L"/bin/sh -c " + quoted(command + L" && : > \"$0\"") + L" " + quoted(hostMark);
    for (const std::wstring& argument : arguments) {
        line += L" " + quoted(argument);
    }
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    if (!::CreateProcessW(L"Z:\\bin\\sh", line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &start, &process)) {
        return false;
    }
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    for (int wait = 0; wait < 500 && !fs::exists(mark); ++wait) {
        ::Sleep(20);
    }
    std::error_code error;
    return fs::remove(mark, error);
}

#endif

// A symbolic link at link to target (relative to the link's folder); false where the system lets
// this user make none.
inline bool MakeSymbolicLink(const fs::path& target, const fs::path& link, bool folder = false) {
#if defined(_WIN32)
    const DWORD flags =
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    if (::CreateSymbolicLinkW(link.wstring().c_str(), target.wstring().c_str(), flags) &&
        fs::exists(link)) {
        return true;
    }
    const std::wstring hostLink = HostPath(link);
    return !hostLink.empty() &&
           RunOnHost(L"ln -s \"$1\" \"$2\"", {target.generic_wstring(), hostLink});
#else
    std::error_code error;
    if (folder) {
        fs::create_directory_symlink(target, link, error);
    } else {
        fs::create_symlink(target, link, error);
    }
    return !error;
#endif
}

// Lets nobody create files in the folder; false where it cannot be done.
inline bool KeepNewFilesOut(const fs::path& folder) {
#if defined(_WIN32)
    const std::wstring hostFolder = HostPath(folder);
    return !hostFolder.empty() && RunOnHost(L"chmod a-w \"$1\"", {hostFolder});
#else
    std::error_code error;
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, error);
    return !error;
#endif
}

// Removes the folder and all that is in it, whatever rights the test took away there.
inline void RemoveTestFolder(const fs::path& folder) {
    std::error_code error;
#if defined(_WIN32)
    // Under Wine the host removes it: the C++ library's removal does not end at a link whose
    // target went first.
    const std::wstring hostFolder = HostPath(folder);
    if (!hostFolder.empty()) {
        RunOnHost(L"chmod -R u+rwX \"$1\" && rm -rf \"$1\"", {hostFolder});
        return;
    }
#else
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (!entry->is_symlink()) {
            fs::permissions(entry->path(),
                            entry->is_directory() ? fs::perms::owner_all
                                                  : fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add, error);
        }
    }
#endif
    fs::remove_all(folder, error);
}

// Lets nobody read or write the file (but root, where it overrides permissions).
inline bool TakeAwayAllPermissions(const fs::path& path) {
#if defined(_WIN32)
    const std::wstring hostPath = HostPath(path);
    return !hostPath.empty() && RunOnHost(L"chmod 000 \"$1\"", {hostPath});
#else
    std::error_code error;
    fs::permissions(path, fs::perms::none, error);
    return !error;
#endif
}

// Gives the file what a rename over it would lose unless it is kept: on POSIX systems an owner
// and group other than the user's, where the user may give them, and permissions that let
// others write it; on Windows the hidden and system attributes.
inline void GiveUnusualOwnershipAndAttributes(const fs::path& path) {
#if defined(_WIN32)
    ::SetFileAttributesW(path.wstring().c_str(),
                         FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE);
#else
    if (::chown(path.c_str(), 4242, 4343) != 0) {
        // Not root: the user's own file, with its permissions alone unusual.
    }
    ::chmod(path.c_str(), 0666);
#endif
}

// How many names the file has. (The C++ library of MinGW says 1 for every file.)
inline std::uintmax_t NamesOf(const fs::path& path) {
#if defined(_WIN32)
    const HANDLE file = ::CreateFileW(path.wstring().c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = file != INVALID_HANDLE_VALUE && ::GetFileInformationByHandle(file, &info);
    if (file != INVALID_HANDLE_VALUE) {
        ::CloseHandle(file);
    }
    return known ? info.nNumberOfLinks : 0;
#else
    return fs::hard_link_count(path);
#endif
}

// What a file has besides its contents: its number of names, and its owner, group and permissions,
// or its attributes.
inline std::string WhatTheFileHas(const fs::path& path) {
    std::string facts = std::to_string(NamesOf(path)) + " names";
#if defined(_WIN32)
    facts += ", attributes " + std::to_string(::GetFileAttributesW(path.wstring().c_str()));
#else
    struct stat info {};
    ::stat(path.c_str(), &info);
    facts += ", owner " + std::to_string(info.st_uid) + ", group " + std::to_string(info.st_gid) +
             ", mode " + std::to_string(info.st_mode & 07777);
#endif
    return facts;
}

} // namespace file_setup
