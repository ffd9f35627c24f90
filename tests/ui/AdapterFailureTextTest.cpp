// What the user reads for each reason why the adapter could not be reached, and that every reason
// exists in the three languages with the port named.

#include "ui/AdapterFailureText.h"
#include "platform/SerialPort.h"
#include "support/LanguageScope.h"

#include <gtest/gtest.h>

namespace {

using platform::GroupMembership;
using platform::SerialOpenFailure;

// One table row: a readable name, the failure handed to AdapterFailureText, and the exact English
// text expected for that failure alone.
struct ReasonCase {
    const char* name;
    AdapterFailure failure;
    std::string english;
};

// Lets googletest print a failing parameter by its name instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const ReasonCase& c) {
    return out << c.name;
}

// Builds the system's side of a refused-access failure: the port's group and whether the user is
// in it, which chooses among the three group wordings in the table.
SerialOpenFailure Group(const char* group, GroupMembership membership) {
    SerialOpenFailure system;
    system.error = platform::SerialError::accessDenied;
    system.group = group;
    system.membership = membership;
    return system;
}

// Builds a busy failure that names the program holding the port and its process number; both then
// appear in the text, as in "picocom (process 4711)".
SerialOpenFailure HeldBy(const char* program, long pid) {
    SerialOpenFailure system;
    system.error = platform::SerialError::busy;
    system.holder = program;
    system.holderPid = pid;
    return system;
}

// Builds a failure of any other kind that carries only the system's own message; the text quotes
// it after "The system says:".
SerialOpenFailure SystemSaid(const char* text) {
    SerialOpenFailure system;
    system.error = platform::SerialError::other;
    system.systemText = text;
    return system;
}

// The sentence that the library-device text gains only where
// platform::SystemDrivesUsbSerialChips() returns true; elsewhere the expected text ends at "try
// again.", so the row matches on either kind of system.
const std::string kLibrarySerialPort =
    platform::SystemDrivesUsbSerialChips()
        ? " The system's own serial port reaches the adapter without the library: start "
          "Tarnwick with --port and the adapter's port (such as /dev/ttyUSB0)."
        : "";

// Each row pairs one AdapterFault with a port and, where the wording depends on it, the system's
// details. noPermission and inUse each appear with and without those details, so the table shows
// that the details, not only the fault, choose the sentence.
const ReasonCase kCases[] = {
    {"no adapter at all", {AdapterFault::notFound, "", {}}, "A Dovan is not connected."},
    {"no permission, not in the group",
     {AdapterFault::noPermission, "/dev/ttyUSB0", Group("dialout", GroupMembership::none)},
     "You may not open the port /dev/ttyUSB0: it belongs to the group dialout, and you are not "
     "in it. Add yourself to the group (sudo usermod -aG dialout $USER), then log out and in "
     "again."},
    {"no permission, in the group since the last login",
     {AdapterFault::noPermission, "/dev/ttyUSB0", Group("dialout", GroupMembership::sinceLogin)},
     "You may not open the port /dev/ttyUSB0 yet: you were added to its group dialout after you "
     "logged in. Log out and in again."},
    {"no permission, in the group",
     {AdapterFault::noPermission, "/dev/ttyUSB0", Group("dialout", GroupMembership::active)},
     "You may not open the port /dev/ttyUSB0, although you are in its group dialout. Ask your "
     "administrator to check the port's permissions."},
    {"no permission, no group known",
     {AdapterFault::noPermission, "COM3", {}},
     "You may not open the port COM3. Ask your administrator for access to it."},
    {"in use by a program the system shows",
     {AdapterFault::inUse, "/dev/ttyUSB0", HeldBy("picocom", 4711)},
     "The port /dev/ttyUSB0 is in use by another program: picocom (process 4711). Close that "
     "program and try again."},
    {"in use by a program the system hides",
     {AdapterFault::inUse, "COM3", {}},
     "The port COM3 is in use by another program. Close the program that holds it (a serial "
     "terminal, a modem manager) and try again."},
    {"gone while opening",
     {AdapterFault::gone, "/dev/ttyUSB0", {}},
     "The port /dev/ttyUSB0 went away while it was being opened. Check the adapter's cable, plug "
     "it in again and try again."},
    {"line refused",
     {AdapterFault::lineRefused, "/dev/ttyS0", {}},
     "The port /dev/ttyS0 could not be set to the adapter's line (9600 baud, 8 data bits, even "
     "parity, 2 stop bits). It may not be a Dovan's port."},
    {"library device that cannot be opened",
     {AdapterFault::libraryCannotOpen, "#1 (FT232R USB UART)", {}},
     "The driver library lists the Dovan #1 (FT232R USB UART) but cannot open it. Another "
     "program may be using it, or another driver may hold it. Close that program and try again." +
         kLibrarySerialPort},
    {"what the system said",
     {AdapterFault::other, "COM3", SystemSaid("The semaphore timeout period has expired.")},
     "The port COM3 could not be opened. The system says: The semaphore timeout period has "
     "expired."},
    {"a device without echo",
     {AdapterFault::noEcho, "/dev/ttyUSB0", {}},
     "The port /dev/ttyUSB0 gives back nothing of what is sent: it is not a Dovan's line."},
    {"a device with another echo",
     {AdapterFault::otherEcho, "/dev/ttyUSB0", {}},
     "The port /dev/ttyUSB0 gives back other bytes than were sent: it is not a Dovan's line."},
    {"no servo on the adapter's line",
     {AdapterFault::noAnswer, "/dev/ttyUSB1", {}},
     "No servo answered on the port /dev/ttyUSB1."},
};

class AdapterFailureTextTest : public ::testing::TestWithParam<ReasonCase> {};

// Wraps the single failure in a vector, so this also shows that one failure gets no heading line,
// unlike the two-port test below.
TEST_P(AdapterFailureTextTest, EachReasonHasItsOwnEnglishText) {
    const LanguageScope english(kEnglish);
    EXPECT_EQ(AdapterFailureText(std::vector<AdapterFailure>{GetParam().failure}),
              GetParam().english);
}

// Uses the single-failure overload in each of the three languages. A '%' left in the text would be
// a placeholder the translation did not fill.
TEST_P(AdapterFailureTextTest, EachReasonNamesThePortInEveryLanguage) {
    const AdapterFailure& failure = GetParam().failure;
    for (platform::LANGID language : {kEnglish, kGerman, kJapanese}) {
        const LanguageScope scope(language);
        const std::string text = AdapterFailureText(failure);
        EXPECT_EQ(text.find('%'), std::string::npos) << language << ": " << text;
        EXPECT_NE(text.find(failure.port), std::string::npos) << language << ": " << text;
        // The group and holder a case gives must survive translation too; the process number is
        // looked for only in cases that give one.
        EXPECT_NE(text.find(failure.system.group), std::string::npos) << language;
        EXPECT_NE(text.find(failure.system.holder), std::string::npos) << language;
        if (failure.system.holderPid != 0) {
            EXPECT_NE(text.find(std::to_string(failure.system.holderPid)), std::string::npos);
        }
    }
}

// Runs both parameterised tests once for each row of kCases.
INSTANTIATE_TEST_SUITE_P(Reasons, AdapterFailureTextTest, ::testing::ValuesIn(kCases));

// With two failures the text opens with a heading line. Each failure's own sentence follows on its
// own line in the given order, joined by newlines with none after the last.
TEST(AdapterFailureTextTest, SeveralPortsGetALineAboveAndOneReasonALine) {
    const LanguageScope english(kEnglish);
    const std::vector<AdapterFailure> failures = {
        {AdapterFault::noEcho, "/dev/ttyUSB0", {}},
        {AdapterFault::inUse, "/dev/ttyUSB1", HeldBy("gpsd", 812)},
    };
    EXPECT_EQ(AdapterFailureText(failures),
              "No servo answered on any of the adapters:\n"
              "The port /dev/ttyUSB0 gives back nothing of what is sent: it is not a Dovan's "
              "line.\n"
              "The port /dev/ttyUSB1 is in use by another program: gpsd (process 812). Close that "
              "program and try again.");
}

} // namespace
