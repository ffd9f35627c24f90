// What an ordinary user is told about a port that cannot be opened: the group that owns it and the
// user's place in it, or the program that holds it, by the name and process ID the system shows.

#include "platform/SerialPort.h"
#include "support/OrdinaryUser.h"
#include "support/PseudoTerminal.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>

#include <algorithm>
#include <sstream>

using namespace platform;

namespace {

// The failure of opening the port as the user, as one line: error, group, membership, holder, PID.
std::string OpenAsUser(const std::string& name) {
    return ordinary_user::Run([&name] {
        SerialPort port;
        port.Open(name);
        const SerialOpenFailure& f = port.OpenFailure();
        std::ostringstream line;
        line << static_cast<int>(f.error) << '|' << f.group << '|' << static_cast<int>(f.membership)
             << '|' << f.holder << '|' << f.holderPid;
        return line.str();
    });
}

std::string Line(SerialError error, const std::string& group, GroupMembership membership,
                 const std::string& holder, long pid) {
    std::ostringstream line;
    line << static_cast<int>(error) << '|' << group << '|' << static_cast<int>(membership) << '|'
         << holder << '|' << pid;
    return line.str();
}

bool InSessionGroup(gid_t group) {
    gid_t groups[256];
    const int count = ::getgroups(256, groups);
    return ::getegid() == group ||
           std::find(groups, groups + std::max(count, 0), group) != groups + std::max(count, 0);
}

class PortOwnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(terminal.Ready());
        // The user's own terminal, as a port of the user's group would be.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(terminal.Name().c_str(), ordinary_user::Uid(), -1), 0);
        }
    }
    void SkipWithoutUser(const std::string& result) {
        if (result == "\x01") {
            GTEST_SKIP() << "the system lets no child become an ordinary user";
        }
    }

    PseudoTerminal terminal;
};

TEST_F(PortOwnerTest, PortOfAGroupTheUserIsNotInNamesTheGroup) {
    gid_t group = 0;
    if (::geteuid() == 0) {
        // As Debian gives USB serial ports: root's, the group dialout's, for both to read and
        // write.
        const struct group* dialout = ::getgrnam("dialout");
        struct stat node {};
        ASSERT_EQ(::stat(terminal.Name().c_str(), &node), 0);
        group = dialout != nullptr ? dialout->gr_gid : node.st_gid;
        ASSERT_EQ(::chown(terminal.Name().c_str(), 0, group), 0);
        ASSERT_EQ(::chmod(terminal.Name().c_str(), 0660), 0);
    } else {
        // The user's own terminal that not even its owner may open.
        struct stat node {};
        ASSERT_EQ(::stat(terminal.Name().c_str(), &node), 0);
        group = node.st_gid;
        ASSERT_EQ(::chmod(terminal.Name().c_str(), 0), 0);
    }
    const std::string result = OpenAsUser(terminal.Name());
    SkipWithoutUser(result);
    const struct group* entry = ::getgrgid(group);
    ASSERT_NE(entry, nullptr);
    // nobody is in no group; whether another user is in the terminal's group is the machine's.
    const GroupMembership membership =
        ::geteuid() != 0 && InSessionGroup(group) ? GroupMembership::active : GroupMembership::none;
    EXPECT_EQ(result, Line(SerialError::accessDenied, entry->gr_name, membership, "", 0));
}

TEST_F(PortOwnerTest, PortThatAProgramLocksNamesTheProgram) {
    ordinary_user::Holder picoterm(terminal.Name(), "picoterm",
                                   [](int fd) { return ::flock(fd, LOCK_EX | LOCK_NB) == 0; });
    if (!picoterm.Holding()) {
        GTEST_SKIP() << "the system lets no child become an ordinary user";
    }
    const std::string result = OpenAsUser(terminal.Name());
    EXPECT_EQ(result, Line(SerialError::busy, "", GroupMembership::unknown, "picoterm",
                           static_cast<long>(picoterm.Pid())));
}

TEST_F(PortOwnerTest, PortThatAProgramHoldsExclusivelyNamesTheProgram) {
    // No lock: the tty's exclusive mode alone, which keeps out every program but the superuser's.
    ordinary_user::Holder terminalProgram(terminal.Name(), "exclterm",
                                          [](int fd) { return ::ioctl(fd, TIOCEXCL) == 0; });
    if (!terminalProgram.Holding()) {
        GTEST_SKIP() << "the system lets no child become an ordinary user";
    }
    const std::string result = OpenAsUser(terminal.Name());
    EXPECT_EQ(result, Line(SerialError::busy, "", GroupMembership::unknown, "exclterm",
                           static_cast<long>(terminalProgram.Pid())));
}

TEST(PortOwner, PortThatIsNotThereTellsNothingMore) {
    SerialPort port;
    EXPECT_EQ(port.Open("/dev/tarnwick-no-such-port"), SerialError::notFound);
    EXPECT_EQ(port.OpenFailure().error, SerialError::notFound);
    EXPECT_TRUE(port.OpenFailure().group.empty());
    EXPECT_TRUE(port.OpenFailure().holder.empty());
}

} // namespace
