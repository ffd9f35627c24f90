#include "platform/File.h"
#include "support/FileSetup.h"
#include "support/TestFolder.h"
#include "support/WithoutPermissionOverride.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <unistd.h>
#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#endif

using platform::File;
using platform::FileError;
using platform::ReplacingFile;
namespace fs = std::filesystem;

namespace {

class FileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = TestFolder("tarnwick-file-test");
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { file_setup::RemoveTestFolder(folder); }
    static std::string Content(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static void Put(const fs::path& path, const std::string& content) {
        std::ofstream(path, std::ios::binary) << content;
    }
    FileError::Cause CauseOf(const std::function<void()>& action) {
        try {
            action();
        } catch (const FileError& e) {
            return e.cause();
        }
        ADD_FAILURE() << "no FileError";
        return FileError::Cause::other;
    }
    fs::path folder;
};

TEST_F(FileTest, ReadsWhatWasWrittenAndStopsAtTheEnd) {
    const auto path = (folder / "a.bin").string();
    File out = File::CreateOrTruncate(path);
    out.Write("hello", 5);
    out.Close();
    File in = File::OpenForReading(path);
    char buffer[16] = {};
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 5u);
    EXPECT_EQ(std::string(buffer, 5), "hello");
}

TEST_F(FileTest, FailuresCarryTheirCause) {
    EXPECT_EQ(CauseOf([&] { File::OpenForReading((folder / "missing").string()); }),
              FileError::Cause::fileNotFound);
    EXPECT_EQ(CauseOf([&] { File::CreateOrTruncate((folder / "no" / "x").string()); }),
              FileError::Cause::fileNotFound);
    EXPECT_EQ(CauseOf([&] { File::OpenForReading(folder.string()); }),
              FileError::Cause::accessDenied)
        << "a folder is not a file to read";
}

// The system's own error codes, each with the cause that the user is told.
// Only a plain file is opened for reading, and nothing else is waited for: a pipe without a
// writer, a device that never ends, a device under a Windows name.
TEST_F(FileTest, OpenForReadingTakesOnlyPlainFilesWithoutWaiting) {
    std::vector<std::string> others;
#if defined(_WIN32)
    others = {"NUL", "CON", "COM1", "con.srv"};
#else
    const fs::path pipe = folder / "Grüße-設定.fifo";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    others = {pipe.string(), "/dev/zero", "/dev/urandom", "/dev/null", "/dev/tty"};
#endif
    for (const std::string& path : others) {
        SCOPED_TRACE(path);
        try {
            File::OpenForReading(path);
            ADD_FAILURE() << "opened";
        } catch (const FileError& e) {
            EXPECT_NE(e.cause(), FileError::Cause::diskFull);
        }
    }
}

TEST_F(FileTest, ExistsLooksWithoutOpening) {
    const fs::path file = folder / fs::path(u8"Übung-設定.srv");
    Put(file, "x");
    EXPECT_TRUE(File::Exists(reinterpret_cast<const char*>(file.u8string().c_str())));
    EXPECT_TRUE(File::Exists(folder.string()));
    EXPECT_FALSE(File::Exists((folder / "missing.srv").string()));
#if !defined(_WIN32)
    // A pipe that no program writes to is there, and asking does not wait for a writer.
    const fs::path pipe = folder / "pipe.srv";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_TRUE(File::Exists(pipe.string()));
#endif
}

TEST_F(FileTest, SystemErrorsMapToTheirCause) {
    using Cause = FileError::Cause;
    const struct {
        unsigned long code;
        Cause cause;
    } cases[] = {
#if defined(_WIN32)
        {ERROR_DISK_FULL, Cause::diskFull},
        {ERROR_HANDLE_DISK_FULL, Cause::diskFull},
        {ERROR_FILE_NOT_FOUND, Cause::fileNotFound},
        {ERROR_PATH_NOT_FOUND, Cause::fileNotFound},
        {ERROR_ACCESS_DENIED, Cause::accessDenied},
        {ERROR_WRITE_PROTECT, Cause::accessDenied},
        {ERROR_SHARING_VIOLATION, Cause::accessDenied},
        {ERROR_CRC, Cause::other},
#else
        {ENOSPC, Cause::diskFull},
        {EDQUOT, Cause::diskFull},
        {ENOENT, Cause::fileNotFound},
        {ENOTDIR, Cause::fileNotFound},
        {EACCES, Cause::accessDenied},
        {EPERM, Cause::accessDenied},
        {EROFS, Cause::accessDenied},
        {EIO, Cause::other},
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FileError::CauseOfSystemError(c.code), c.cause) << "error " << c.code;
    }
}

TEST_F(FileTest, ReplacingFileLeavesTheOldOneUntilCommitted) {
    const auto path = folder / "s.srv";
    Put(path, "old");
    {
        ReplacingFile file(path.string());
        file.Write("new content", 11);
        EXPECT_EQ(Content(path), "old");
        // Dropped without Commit: the old file stays and no temporary is left behind.
    }
    EXPECT_EQ(Content(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    {
        ReplacingFile file(path.string());
        file.Write("new content", 11);
        file.Commit();
    }
    EXPECT_EQ(Content(path), "new content");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(FileTest, ReplacingFileCreatesAFileThatWasNotThere) {
    const auto path = folder / "new.srv";
    {
        ReplacingFile file(path.string());
        file.Write("abc", 3);
        file.Commit();
    }
    EXPECT_EQ(Content(path), "abc");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
    EXPECT_EQ(CauseOf([&] { ReplacingFile file((folder / "no" / "s.srv").string()); }),
              FileError::Cause::fileNotFound);
}

// Paths are UTF-8, whatever the system's own encoding of file names.
TEST_F(FileTest, NamesOutsideAsciiReachTheSameFile) {
    const fs::path path = folder / fs::path(u8"Grüße-設定.srv");
    const std::u8string name = path.u8string();
    const std::string utf8(name.begin(), name.end());
    File out = File::CreateOrTruncate(utf8);
    out.Write("one", 3);
    out.Close();
    EXPECT_EQ(Content(path), "one");
    {
        ReplacingFile file(utf8);
        file.Write("two", 3);
        file.Commit();
    }
    File in = File::OpenForReading(utf8);
    char buffer[8] = {};
    EXPECT_EQ(in.Read(buffer, sizeof buffer), 3u);
    EXPECT_EQ(std::string(buffer, 3), "two");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(FileTest, ReplacingFileRespectsAReadOnlyFile) {
    const WithoutPermissionOverride obeyPermissions;
    const auto path = folder / "s.srv";
    Put(path, "old");
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_EQ(CauseOf([&] { ReplacingFile file(path.string()); }), FileError::Cause::accessDenied);
    EXPECT_EQ(Content(path), "old");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write,
                    fs::perm_options::replace);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

// A file that nobody may write was made so to keep it: it is refused whoever saves, the superuser
// too (who could write it), with one name or two.
TEST_F(FileTest, ReplacingFileRefusesAReadOnlyFileAsRootAndAsAUser) {
    for (const bool obey : {false, true}) {
        for (const bool twoNames : {false, true}) {
            SCOPED_TRACE(testing::Message() << (obey ? "as a user" : "as this process' user")
                                            << (twoNames ? ", two names" : ", one name"));
            const auto path = folder / fs::path(u8"schreibgeschützt-読み取り専用.srv");
            Put(path, "old");
            if (twoNames) {
                fs::create_hard_link(path, folder / "second.srv");
            }
            fs::permissions(path, fs::perms::owner_read | fs::perms::group_read,
                            fs::perm_options::replace);
            {
                std::optional<WithoutPermissionOverride> obeyPermissions;
                if (obey) {
                    obeyPermissions.emplace();
                }
                EXPECT_EQ(CauseOf([&] {
                              ReplacingFile file(path.string());
                              file.Write("new", 3);
                              file.Commit();
                          }),
                          FileError::Cause::accessDenied);
            }
            EXPECT_EQ(Content(path), "old");
            fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
            EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}),
                      twoNames ? 2 : 1);
            fs::remove(path);
            fs::remove(folder / "second.srv");
        }
    }
}

// A folder that takes no new file: the file there is written in place, and a new file is refused.
TEST_F(FileTest, ReplacingFileWritesInPlaceInAFolderThatTakesNoNewFile) {
    const auto path = folder / "s.srv";
    Put(path, "old contents");
    if (!file_setup::KeepNewFilesOut(folder)) {
        GTEST_SKIP() << "no folder can be kept from taking new files here";
    }
    {
        const WithoutPermissionOverride obeyPermissions;
        EXPECT_EQ(CauseOf([&] { ReplacingFile file((folder / "new.srv").string()); }),
                  FileError::Cause::accessDenied);
        ReplacingFile file(path.string());
        file.Write("new", 3);
        EXPECT_EQ(Content(path), "old contents");
        file.Commit();
    }
    EXPECT_EQ(Content(path), "new") << "the old contents' end is cut off";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

// A file with a second name is written in place, its old contents kept in a copy beside it until
// the new ones are on the disk: afterwards both names hold them, and the copy is gone.
TEST_F(FileTest, ReplacingFileKeepsEveryNameOfAFile) {
    const auto path = folder / "eins.srv";
    Put(path, "old contents");
    fs::create_hard_link(path, folder / "zwei.srv");
    {
        ReplacingFile file(path.string());
        file.Write("new", 3);
        file.Commit();
    }
    EXPECT_EQ(Content(path), "new");
    EXPECT_EQ(Content(folder / "zwei.srv"), "new");
    EXPECT_EQ(file_setup::NamesOf(path), 2u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2);
}

// A rewrite in place that fails halfway writes the old contents back, to every name of the file.
TEST_F(FileTest, ReplacingFileInPlaceWritesTheOldContentsBackWhenTheNewFail) {
#if defined(_WIN32)
    GTEST_SKIP() << "needs a limit of the size of files that a process may write";
#else
    const auto path = folder / "eins.srv";
    Put(path, "old contents");
    fs::create_hard_link(path, folder / "zwei.srv");
    // Writes past 4 KiB fail, as on a full disk, while the copy of the old contents still fits.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string big(3 * 4096, 'n');
    const auto cause = CauseOf([&] {
        ReplacingFile file(path.string());
        file.Write(big.data(), big.size());
        file.Commit();
    });
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(cause, FileError::Cause::other);
    EXPECT_EQ(Content(path), "old contents");
    EXPECT_EQ(Content(folder / "zwei.srv"), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2)
        << "the copy of the old contents is gone again";
#endif
}

#if !defined(_WIN32)
// A save of a large file with two names copies its old contents beside it piece by piece; an
// interrupt in the middle ends the program as the interrupt would, with the file whole under both
// names and no copy or temporary file left.
TEST_F(FileTest, AnInterruptedSaveOfAFileWithTwoNamesKeepsItWhole) {
    constexpr std::uintmax_t kSize = std::uintmax_t{2} << 30;
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        const fs::path path = folder / fs::path(u8"Grüße-設定.srv");
        const fs::path second = folder / fs::path(u8"zweiter Name-二つ目.srv");
        {
            std::ofstream out(path, std::ios::binary);
            out << "old start";
            out.seekp(static_cast<std::streamoff>(kSize / 2));
            out << "old middle";
        }
        fs::resize_file(path, kSize);
        fs::create_hard_link(path, second);

        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                ReplacingFile file(path.string());
                file.Write("new", 3);
                file.Commit();
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        // The signal once the save has begun to keep the old contents beside the file.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        bool seen = false;
        while (!seen && std::chrono::steady_clock::now() < deadline) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                seen = seen || entry.path().filename().string().starts_with(".tarnwick-");
            }
        }
        EXPECT_TRUE(seen) << "no copy beside the file";
        ::kill(child, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal)
            << "ends as the signal ends it, status " << status;

        EXPECT_EQ(fs::file_size(path), kSize);
        EXPECT_EQ(file_setup::NamesOf(path), 2u);
        std::ifstream in(second, std::ios::binary);
        std::string start(9, '\0');
        std::string middle(10, '\0');
        in.read(start.data(), 9);
        in.seekg(static_cast<std::streamoff>(kSize / 2));
        in.read(middle.data(), 10);
        EXPECT_EQ(start, "old start");
        EXPECT_EQ(middle, "old middle");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 2)
            << "the copy is gone";
        fs::remove(path);
        fs::remove(second);
    }
}
#endif

} // namespace
