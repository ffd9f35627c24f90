#pragma once

// Files as users keep them, made the same way on every system: symbolic links, folders that take
// no new file, a file's owner, permissions and attributes. Under Wine a Windows program can make
// neither a symbolic link (Wine 8 answers success and makes none) nor a folder that refuses new
// files (it ignores the read-only attribute of folders and maps no access list to them); there
// the system's own tools do it, as a user of Wine would, and Windows programs see the result as
// a link or a locked folder.

#include <filesystem>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace file_setup {

namespace fs = std::filesystem;

#if defined(_WIN32)

// Runs one of the host's programs under Wine with the given arguments, the paths among them
// already in the host's form; false outside Wine or when it failed to start or to finish.
inline bool RunOnHost(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    if (::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "wine_get_version") == nullptr) {
        return false;
    }
    std::wstring line = L"\"" + program + L"\"";
    for (const std::wstring& argument : arguments) {
        line += L" \"" + argument + L"\"";
    }
    STARTUPINFOW start{};
    start.cb = sizeof start;
    PROCESS_INFORMATION process{};
    const std::wstring path = L"Z:" + program;
    if (!::CreateProcessW(path.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                          &start, &process)) {
        return false;
    }
    const bool ended = ::WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0;
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    return ended;
}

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
           RunOnHost(L"/bin/ln", {L"-s", target.generic_wstring(), hostLink}) && fs::exists(link);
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
    return !hostFolder.empty() && RunOnHost(L"/bin/chmod", {L"a-w", hostFolder});
#else
    std::error_code error;
    fs::permissions(folder,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove, error);
    return !error;
#endif
}

// Gives the owner back every right to the folder and all that is in it, so that it can go.
inline void GiveBackAllRights(const fs::path& folder) {
#if defined(_WIN32)
    const std::wstring hostFolder = HostPath(folder);
    if (!hostFolder.empty()) {
        RunOnHost(L"/bin/chmod", {L"-R", L"u+rwX", hostFolder});
    }
#else
    std::error_code error;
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
}

// Lets nobody read or write the file (but root, where it overrides permissions).
inline bool TakeAwayAllPermissions(const fs::path& path) {
#if defined(_WIN32)
    const std::wstring hostPath = HostPath(path);
    return !hostPath.empty() && RunOnHost(L"/bin/chmod", {L"000", hostPath});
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

// What a file has besides its contents: its number of names, and its owner, group and permissions,
// or its attributes.
inline std::string WhatTheFileHas(const fs::path& path) {
    std::string facts = std::to_string(fs::hard_link_count(path)) + " names";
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
