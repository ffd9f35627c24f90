// What each of the system's errors means for a serial port, at the seam where each system maps
// its own codes: errno on POSIX systems, GetLastError's codes on Windows.

#include "platform/SerialPort.h"
#include "platform/SerialPortSystem.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include "platform/win32/WindowsApi.h"
#else
#include <cerrno>
#endif

namespace {

using platform::SerialError;

struct CodeCase {
    const char* name;
    unsigned long code;
    SerialError error;
};

std::ostream& operator<<(std::ostream& out, const CodeCase& c) {
    return out << c.name;
}

class SerialErrorTest : public ::testing::TestWithParam<CodeCase> {};

TEST_P(SerialErrorTest, EachSystemErrorBecomesItsReason) {
    EXPECT_EQ(platform::serial_system::ErrorOfCode(GetParam().code), GetParam().error);
}

#if defined(_WIN32)
// A COM port that another program has open answers "access denied": it is in use, and the user
// is not short of a permission.
INSTANTIATE_TEST_SUITE_P(
    Windows, SerialErrorTest,
    ::testing::Values(
        CodeCase{"file not found", ERROR_FILE_NOT_FOUND, SerialError::notFound},
        CodeCase{"path not found", ERROR_PATH_NOT_FOUND, SerialError::notFound},
        CodeCase{"access denied", ERROR_ACCESS_DENIED, SerialError::busy},
        CodeCase{"sharing violation", ERROR_SHARING_VIOLATION, SerialError::busy},
        CodeCase{"busy", ERROR_BUSY, SerialError::busy},
        CodeCase{"device removed", ERROR_DEVICE_REMOVED, SerialError::gone},
        CodeCase{"device gone", ERROR_DEV_NOT_EXIST, SerialError::gone},
        CodeCase{"general failure", ERROR_GEN_FAILURE, SerialError::gone},
        CodeCase{"not connected", ERROR_DEVICE_NOT_CONNECTED, SerialError::gone},
        CodeCase{"invalid parameter", ERROR_INVALID_PARAMETER, SerialError::unsupported},
        CodeCase{"not supported", ERROR_NOT_SUPPORTED, SerialError::unsupported},
        CodeCase{"invalid function", ERROR_INVALID_FUNCTION, SerialError::unsupported},
        CodeCase{"semaphore time-out", ERROR_SEM_TIMEOUT, SerialError::other},
        CodeCase{"out of memory", ERROR_NOT_ENOUGH_MEMORY, SerialError::other}));
#else
// flock's EWOULDBLOCK and a tty in exclusive mode's EBUSY both mean another program holds it.
INSTANTIATE_TEST_SUITE_P(Posix, SerialErrorTest,
                         ::testing::Values(CodeCase{"ENOENT", ENOENT, SerialError::notFound},
                                           CodeCase{"EACCES", EACCES, SerialError::accessDenied},
                                           CodeCase{"EPERM", EPERM, SerialError::accessDenied},
                                           CodeCase{"EBUSY", EBUSY, SerialError::busy},
                                           CodeCase{"EWOULDBLOCK", EWOULDBLOCK, SerialError::busy},
                                           CodeCase{"EIO", EIO, SerialError::gone},
                                           CodeCase{"ENODEV", ENODEV, SerialError::gone},
                                           CodeCase{"ENXIO", ENXIO, SerialError::gone},
                                           CodeCase{"EPIPE", EPIPE, SerialError::gone},
                                           CodeCase{"EINVAL", EINVAL, SerialError::unsupported},
                                           CodeCase{"ENOTTY", ENOTTY, SerialError::unsupported},
                                           CodeCase{"EMFILE", EMFILE, SerialError::other},
                                           CodeCase{"ENOMEM", ENOMEM, SerialError::other}));
#endif

} // namespace
