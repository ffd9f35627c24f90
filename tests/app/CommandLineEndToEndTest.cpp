// The program's command line end to end: the real executable as a process of its own, without a
// display, against the simulated adapter and servo, which it sets up from the environment and whose
// wire it writes to a log file at exit. One table of cases: what each prints, how it exits, the
// packets on the wire with the pauses between them, and what the servo and the file hold after.

#include "ProgramProcess.h"
#include "SimControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

// What the simulated library calls its device, and the way round the library where the system's
// own serial port reaches the chip.
#define SIM_DEVICE_DESCRIPTION "Dovan USB Interface"
#if defined(_WIN32)
// Windows messages end at "try again." with nothing after it.
#define LIBRARY_SERIAL_PORT_HINT ""
#else
// Joined straight onto a message's last sentence as a literal, so it starts with a space and has
// no newline; the cases put the newline after it where one is expected.
#define LIBRARY_SERIAL_PORT_HINT                                                                   \
    " The system's own serial port reaches the adapter without the library: start Tarnwick with "  \
    "--port and the adapter's port (such as /dev/ttyUSB0)."
#endif

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;
using Block = std::array<std::uint8_t, 15>;

// Command bytes at index 15 of a packet before its bits are reversed. The two read commands differ
// only in 0x02, the bit that asks any servo to answer.
constexpr std::uint8_t kReadById = 0x05;
constexpr std::uint8_t kReadAnyId = 0x07;
constexpr std::uint8_t kWrite = 0x0D;
constexpr std::uint8_t kDefaults = 0x5D;
// The packet that follows a defaults packet and, on the simulated servo, carries out the reset.
constexpr std::uint8_t kNone = 0x00;

// The simulated servo's factory block: channel 1, ID 1,0, dead band 10, damper 20, stretcher 5,
// travel 100 both ways, speed off, byte 12 0x3C, flags 0x85, status byte 0x40.
constexpr Block kFactory = {0x00, 0x01, 0x00, 0x00, 0x0A, 0x00, 0x14, 0x05,
                            0x64, 0x64, 0x00, 0x00, 0x3C, 0x85, 0x40};
// A file's settings: channel 5, ID 9,9, dead band 100, boost 1, damper 50, stretcher 39, travel 0
// right and 250 left, neutral -1, speed 7, byte 12 0x3C, flags retractable, hold and bit 3, and
// the status byte the simulated servo keeps.
constexpr Block kCustom = {0x04, 0x09, 0x00, 0x09, 0x64, 0x01, 0x32, 0x27,
                           0x00, 0xFA, 0xFF, 0x07, 0x3C, 0x2A, 0x40};
// Values past every slider's end: channel 19, dead band 0, boost 200, damper 99, stretcher 60,
// travel 255, neutral -128, speed 200.
constexpr Block kOutOfRange = {0x12, 0x00, 0x00, 0x00, 0x00, 0xC8, 0x63, 0x3C,
                               0xFF, 0xFF, 0x80, 0xC8, 0x00, 0x00, 0x00};

// The same as the window's controls hold it (and write it): channel 19 past the list, which
// then has no selection (255), every slider's value at the nearer end of its range.
constexpr Block kInRanges = {0xFF, 0x00, 0x00, 0x00, 0x02, 0x52, 0x32, 0x27,
                             0xFA, 0xFA, 0x88, 0x78, 0x00, 0x00, 0x00};
// Names in German and Japanese, and one that is no UTF-8 (a POSIX name is bytes).
const std::string kGermanJapanese = "Übung/設定/Grüße-設定.srv";
// 0xFF and 0xFE never occur in UTF-8, and 0xC3 followed by '.' is an unfinished sequence, so the
// name can only be passed on as bytes.
const std::string kNotUtf8 = "\xff\xfe-\xc3.srv";

// Byte 1 takes the ID byte and bytes 2 and 3 the word, high byte first: 515 is 0x0203, giving 0x02
// and 0x03.
constexpr Block WithId(Block block, std::uint8_t idByte, std::uint16_t idWord) {
    block[1] = idByte;
    block[2] = static_cast<std::uint8_t>(idWord >> 8);
    block[3] = static_cast<std::uint8_t>(idWord & 0xFF);
    return block;
}

// The simulated servo keeps its own status byte through writes, so an expected servo block after a
// write puts 0x40 back with this.
constexpr Block WithStatus(Block block, std::uint8_t status) {
    block[14] = status;
    return block;
}

// What a read request carries before any reply: nothing but the ID asked for.
constexpr Block IdOnly(std::uint8_t idByte, std::uint16_t idWord) {
    // A read request's data is all zero apart from bytes 1 to 3.
    return WithId(Block{}, idByte, idWord);
}

Bytes ToBytes(const Block& block) {
    return Bytes(block.begin(), block.end());
}

// The simulated servo's stored block, as its set-up names it.
std::string SimBlock(const Block& block) {
    // Two upper-case hex digits per byte, 30 in all, the exact length SimEnvironment accepts for a
    // block.
    std::string text = "servo_block=";
    for (std::uint8_t b : block) {
        const char* digits = "0123456789ABCDEF";
        text += digits[b >> 4];
        text += digits[b & 0xF];
    }
    return text;
}

// A packet the program is to send: the block's bytes 0..13 with a command in place of byte 14.
struct Sent {
    std::uint8_t command;
    Block data;
    // Compared with the ok flag of the write log for the same packet.
    bool delivered = true; // false: the driver failed the write
};

// The packet as it stands before its bits are reversed for the wire.
Bytes Unreversed(const Sent& sent) {
    // 17 bytes: header, data bytes 0 to 13, command at 15, checksum at 16.
    Bytes packet(17);
    packet[0] = 0xF9;
    // Data byte 14 is dropped for the command, so a case's status byte never shows in the expected
    // packets.
    std::copy_n(sent.data.begin(), 14, packet.begin() + 1);
    packet[15] = sent.command;
    // The checksum brings bytes 1 to 16 to a multiple of 256, the rule the simulated servo checks:
    // bytes 1 to 15 summing to 0x1C3 give 0x3D.
    unsigned sum = 0;
    for (std::size_t i = 1; i < 16; ++i) {
        sum += packet[i];
    }
    // The outer modulo gives 0, not 256, when the sum is already a multiple of 256.
    packet[16] = static_cast<std::uint8_t>((256 - sum % 256) % 256);
    return packet;
}

// Bit i moves to bit 7 - i: 0x01 becomes 0x80, and 0x05 becomes 0xA0. Applied twice it gives the
// byte back, which is how the test undoes the wire's reversal.
std::uint8_t Reversed(std::uint8_t byte) {
    std::uint8_t result = 0;
    for (int bit = 0; bit < 8; ++bit) {
        result = static_cast<std::uint8_t>(result | ((byte >> bit & 1) << (7 - bit)));
    }
    return result;
}

// At least `ms` milliseconds from the start of packet `from` to the start of packet `to`.
struct Pause {
    // Indices into the writes of the wire log, in the order the program made them.
    std::size_t from;
    std::size_t to;
    // A lower bound only; a longer pause passes.
    double ms;
};

// Missing points the library search path at an empty folder, so the program finds no driver
// library.
enum class Library { simulated, missing };

// With bad usage this line follows the error message at the very start of the error stream.
const std::string kUsageFirstLine = "Usage: Tarnwick [--id BYTE,WORD] --read FILE\n";
const std::string kTryHelp = "Try 'Tarnwick --help' for more information.\n";
const std::string kGermanUsage = "Aufruf: Tarnwick [--id BYTE,WORD] --read FILE\n";
const std::string kGermanTryHelp = "Mehr dazu zeigt 'Tarnwick --help'.\n";
const std::string kJapaneseUsage = "使い方: Tarnwick [--id BYTE,WORD] --read FILE\n";
const std::string kJapaneseTryHelp = "詳しくは 'Tarnwick --help' を実行してください。\n";

// What stands under the case's file name instead of a file with the bytes of `before`.
enum class Special { none, pipe, sparseGigabyte };

// One run of the program: its setup, then what it must print, send and leave behind. Fields left
// out keep the defaults below, and only the fields a case names are checked against that case.
struct Case {
    const char* name;
    // "{file}" stands for the case's settings file in a folder of its own, "{port}" for the
    // serial port of the servo on a pseudo-terminal.
    std::vector<std::string> arguments;
    // The settings file's path below the case's folder, as bytes.
    std::string fileName = "settings.srv";
    // The servo on a pseudo-terminal of this test's own, with no driver library for the program;
    // its write log and block then come from here.
    bool serial = false;
    // Control calls in TARNWICK_SIM's form, joined by ';'; serial cases load no library, so there
    // it reaches nothing.
    std::string sim{};             // the simulated adapter's set-up
    // Written before the run; a case with a special file gives none, because mkfifo fails on a
    // name that already exists.
    std::optional<Bytes> before{}; // the settings file before the run; none: absent
    Special special = Special::none;
    // Environment entries added last, after the test's own language settings have been removed.
    std::vector<std::string> language{};
    Library library = Library::simulated;
    bool readOnlyFolder = false;
    bool readOnlyFile = false;    // nobody may write the settings file
    // Where the test runs as root, permissions alone do not keep root from writing, so the run is
    // asked to obey them; a read-only folder asks for the same.
    bool obeyPermissions = false; // as a user, where the test runs as root
    bool window = false;          // the window's arguments: only the program with a window has one
    // The program's output then goes there, and the test's pipe receives nothing to compare.
    std::string standardOutput{}; // a file for standard output instead of the test's pipe

    // 0 success, 1 failure, 2 bad usage; the checks of the error stream follow from it.
    int status = 0;
    std::string out{};
    // Each must appear as a whole line; a case that lists any skips the comparison of the whole
    // output.
    std::vector<std::string> shows{}; // lines the output has, where it is not given whole
    // The error stream, whole; for bad usage its first line, which the usage text follows.
    std::string err{};
    std::string usage = kUsageFirstLine; // bad usage: the usage's first line
    std::string tryHelp = kTryHelp;      // bad usage: where to find help
    // The exact writes, in order: a case that expects none requires that nothing at all was
    // written.
    std::vector<Sent> packets{};
    std::vector<Pause> pauses{};
    std::optional<Bytes> after{};  // the settings file after the run; none: absent
    // Checked only where given; a case that leaves it out does not look at the servo.
    std::optional<Block> servo{};  // the servo's block after the run, where the adapter was used
    // The simulated library writes its log file at exit only when it is loaded, so no log file
    // means the adapter was never reached.
    bool adapterUntouched = false; // the driver library is not even loaded

    friend std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }
};

// Every line ends in a newline, the last one included, as the program prints them.
std::string Lines(std::initializer_list<const char*> lines) {
    std::string text;
    for (const char* line : lines) {
        text += std::string(line) + "\n";
    }
    return text;
}

// What --show prints for kCustom in English; the show cases that give no language or name files in
// German and Japanese, or a name that is no UTF-8, expect it whole.
const std::string kCustomInEnglish = Lines({
    "Channel: 5",
    "Reverse: Normal",
    "Servo Type: Retractable",
    "Soft Start: OFF",
    "Stop Mode: Hold",
    "Smoother: OFF",
    "Neutral Offset: -0.25 degree",
    "Speed Control: 1.71 sec/60deg",
    "Dead Band: 1.56 degree",
    "Travel Adjust Right: 50.00 %",
    "Travel Adjust Left: 175.00 %",
    "Boost: 12.20 us",
    "Damper factor: 50 ms",
    "Stretcher gain: 49.92 %/degree",
    "ID: 9,9",
});

// Each entry becomes one test named by its name. A write expects four packets: a read of any servo
// or of the --id given, a read by the servo's ID carrying the file's settings, the write, then a
// read back. Those packets carry the servo's ID, not the file's, and some cases ask for at least
// 500 ms before each second read. Defaults expects a read, the defaults packet, a none packet and
// a read back, leaving the servo at the factory block with its own ID.
const Case kCases[] = {
    // Each command done.
    {.name = "ReadAnyServo",
     .arguments = {"--read", "{file}"},
     .before = std::nullopt,
     .out = "The reading succeeded.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kFactory),
     .servo = kFactory},
    // A GPS receiver listed before the adapter: passed over, and the adapter that was used named.
    {.name = "ReadBehindAnotherDevice",
     .arguments = {"--read", "{file}"},
     .sim = "foreign_devices=1,1",
     .before = std::nullopt,
     .out = "The reading succeeded.\n",
     .err = "Using the adapter on #2.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kFactory),
     .servo = kFactory},
    {.name = "ReadByIdReplacesTheFile",
     .arguments = {"--id", "3,515", "--read", "{file}"},
     .sim = "servo_id=3,515",
     .before = ToBytes(kCustom),
     .out = "The reading succeeded.\n",
     .packets = {{kReadById, IdOnly(3, 515)}},
     .after = ToBytes(WithId(kFactory, 3, 515)),
     .servo = WithId(kFactory, 3, 515)},
    {.name = "ReadInJapanese",
     .arguments = {"--read={file}"},
     .before = std::nullopt,
     .language = {"LANG=ja_JP.UTF-8"},
     .out = "データを読み込みました\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kFactory),
     .servo = kFactory},
    {.name = "WriteKeepsTheServosId",
     .arguments = {"--write", "{file}"},
     .before = ToBytes(kCustom),
     .out = "The writing suceeded.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kReadById, WithId(kCustom, 1, 0)},
                 {kWrite, WithId(kCustom, 1, 0)},
                 {kReadById, WithId(kCustom, 1, 0)}},
     .pauses = {{0, 1, 500}, {2, 3, 500}},
     .after = ToBytes(kCustom),
     .servo = WithId(kCustom, 1, 0)},
    {.name = "WriteById",
     .arguments = {"--id=3,515", "--write", "{file}"},
     .sim = "servo_id=3,515",
     .before = ToBytes(kCustom),
     .out = "The writing suceeded.\n",
     .packets = {{kReadById, IdOnly(3, 515)},
                 {kReadById, WithId(kCustom, 3, 515)},
                 {kWrite, WithId(kCustom, 3, 515)},
                 {kReadById, WithId(kCustom, 3, 515)}},
     .pauses = {{0, 1, 500}, {2, 3, 500}},
     .after = ToBytes(kCustom),
     .servo = WithId(kCustom, 3, 515)},
    {.name = "DefaultsThenReads",
     .arguments = {"--defaults"},
     .sim = SimBlock(WithId(kCustom, 3, 3)),
     .out = "The data has been initialized to the default.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kDefaults, WithId(kCustom, 3, 3)},
                 {kNone, WithId(kCustom, 3, 3)},
                 {kReadById, WithId(kCustom, 3, 3)}},
     .pauses = {{0, 1, 500}, {1, 2, 100}, {2, 3, 500}},
     .servo = WithId(kFactory, 3, 3)},
    // The same over the serial port, with no driver library.
    {.name = "ReadThroughThePort",
     .arguments = {"--port", "{port}", "--read", "{file}"},
     .serial = true,
     .before = std::nullopt,
     .out = "The reading succeeded.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kFactory),
     .servo = kFactory},
    {.name = "WriteThroughThePort",
     .arguments = {"--write", "{file}", "--port={port}"},
     .serial = true,
     .before = ToBytes(kCustom),
     .out = "The writing suceeded.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kReadById, WithId(kCustom, 1, 0)},
                 {kWrite, WithId(kCustom, 1, 0)},
                 {kReadById, WithId(kCustom, 1, 0)}},
     .after = ToBytes(kCustom),
     .servo = WithId(kCustom, 1, 0)},
    {.name = "WriteTakesTheValuesAsTheWindowDoes",
     .arguments = {"--write", "{file}"},
     .before = ToBytes(WithStatus(kOutOfRange, 0x40)),
     .out = "The writing suceeded.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kReadById, WithId(kInRanges, 1, 0)},
                 {kWrite, WithId(kInRanges, 1, 0)},
                 {kReadById, WithId(kInRanges, 1, 0)}},
     .after = ToBytes(WithStatus(kOutOfRange, 0x40)),
     .servo = WithStatus(WithId(kInRanges, 1, 0), 0x40)},
    // Files named in German and Japanese, and names that are no UTF-8.
    {.name = "ReadIntoGermanAndJapaneseNames",
     .arguments = {"--read", "{file}"},
     .fileName = kGermanJapanese,
     .before = std::nullopt,
     .out = "The reading succeeded.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kFactory),
     .servo = kFactory},
    {.name = "WriteFromGermanAndJapaneseNames",
     .arguments = {"--write={file}"},
     .fileName = kGermanJapanese,
     .before = ToBytes(kCustom),
     .out = "The writing suceeded.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kReadById, WithId(kCustom, 1, 0)},
                 {kWrite, WithId(kCustom, 1, 0)},
                 {kReadById, WithId(kCustom, 1, 0)}},
     .after = ToBytes(kCustom),
     .servo = WithId(kCustom, 1, 0)},
    {.name = "ShowGermanAndJapaneseNames",
     .arguments = {"--show", "{file}"},
     .fileName = kGermanJapanese,
     .before = ToBytes(kCustom),
     .out = kCustomInEnglish,
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "ReadIntoANameThatIsNoUtf8",
     .arguments = {"--read", "{file}"},
     .fileName = kNotUtf8,
     .before = ToBytes(kCustom),
     .out = "The reading succeeded.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kFactory),
     .servo = kFactory},
    {.name = "ShowANameThatIsNoUtf8",
     .arguments = {"--show", "{file}"},
     .fileName = kNotUtf8,
     .before = ToBytes(kCustom),
     .out = kCustomInEnglish,
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "ShowInEnglish",
     .arguments = {"--show", "{file}"},
     .before = ToBytes(kCustom),
     .out = kCustomInEnglish,
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "ShowWhereTheSlidersWouldStand",
     .arguments = {"--show", "{file}"},
     .before = ToBytes(kOutOfRange),
     .out = Lines({
         "Channel:",
         "Reverse: Normal",
         "Servo Type: Normal",
         "Soft Start: OFF",
         "Stop Mode: Free",
         "Smoother: OFF",
         "Neutral Offset: -30.00 degree",
         "Speed Control: 0.10 sec/60deg",
         "Dead Band: 0.03 degree",
         "Travel Adjust Right: 175.00 %",
         "Travel Adjust Left: 175.00 %",
         "Boost: 1000.40 us",
         "Damper factor: 50 ms",
         "Stretcher gain: 49.92 %/degree",
         "ID: 0,0",
     }),
     .after = ToBytes(kOutOfRange),
     .adapterUntouched = true},
    {.name = "ShowSpeedOff",
     .arguments = {"--show", "{file}"},
     .before = ToBytes(kFactory),
     .shows = {"Speed Control: ---", "Reverse: Reverse", "Soft Start: ON", "ID: 1,0"},
     .after = ToBytes(kFactory),
     .adapterUntouched = true},
    {.name = "ShowInGermanGermanyPer45Degrees",
     .arguments = {"--show", "{file}"},
     .before = ToBytes(kCustom),
     .language = {"LC_ALL=de_DE.UTF-8"},
     .out = Lines({
         "BUS-Kanal: 5",
         "Reverse: Normal",
         "Servotyp: EZFW",
         "Weicher Anlauf: Aus",
         "Servo Mode: Hold",
         "Weicher Servolauf: Aus",
         "Servomitte: -0.25 Grad",
         "Geschwindigkeits Einstellung: 1.28 Sek./45°",
         "Totbereich: 1.56 Grad",
         "Servo Wegeinstellung rechts: 50.00 %",
         "Servo Wegeinstellung links: 175.00 %",
         "Startkraft: 12.20 us",
         "Dämpfung: 50 ms",
         "Haltekraft: 49.92 %/grad",
         "Gerätenummer: 9,9",
     }),
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "ShowInGermanAustriaPer60Degrees",
     .arguments = {"--show", "{file}"},
     .before = ToBytes(kCustom),
     .language = {"LC_ALL=de_AT.UTF-8"},
     .shows = {"Geschwindigkeits Einstellung: 1.71 Sek./60°", "Servotyp: EZFW"},
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "ShowInJapanese",
     .arguments = {"--show", "{file}"},
     .before = ToBytes(kCustom),
     .language = {"LANG=ja_JP.UTF-8"},
     .out = Lines({
         "チャンネル: 5",
         "サーボリバース: ノーマル",
         "サーボタイプ: リトラクタブル",
         "ソフトスタート: OFF",
         "停止モード: ホールド",
         "スムーサー: OFF",
         "ﾆｭｰﾄﾗﾙ調整: -0.25 度",
         "スピードコントロール: 1.71 秒/60度",
         "デッドバンド: 1.56 度",
         "舵角調整 右方向: 50.00 %",
         "舵角調整 左方向: 175.00 %",
         "ブースト: 12.20 us",
         "ダンパ: 50 ms",
         "ストレッチャ: 49.92 %/度",
         "ID: 9,9",
     }),
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "Help",
     .arguments = {"--help"},
     .shows = {"Usage: Tarnwick [--id BYTE,WORD] --read FILE",
               "       Tarnwick [--id BYTE,WORD] --write FILE",
               "       Tarnwick [--id BYTE,WORD] --defaults", "       Tarnwick --show FILE",
               "       Tarnwick --list-ports | --help | --version",
               "  --read FILE         read the servo's settings into FILE",
               "  --write FILE        write FILE's settings to the servo and verify them",
               "  --defaults          restore the servo's factory settings",
               "  --show FILE         print a settings file in the servo's units",
               "  --list-ports        list every USB serial port and driver library device, and",
               "  --help              print this help (also -h, /?)",
               "  --version           print the program's version",
               "  --id BYTE,WORD      talk to the servo with this ID only (any servo otherwise)",
               "  --port DEVICE       reach the adapter through this serial port, not the driver"},
     .adapterUntouched = true},
    {.name = "HelpAsWindowsUsersAskForIt",
     .arguments = {"/?"},
     .shows = {"Usage: Tarnwick [--id BYTE,WORD] --read FILE",
               "  --help              print this help (also -h, /?)"},
     .adapterUntouched = true},
    {.name = "HelpAsPosixUsersAskForIt",
     .arguments = {"-h"},
     .shows = {"Usage: Tarnwick [--id BYTE,WORD] --read FILE",
               "  --help              print this help (also -h, /?)"},
     .adapterUntouched = true},
    // The driver library's device, opened for a moment and let go: what the machine shows of
    // USB serial ports comes before it.
    {.name = "ListPorts",
     .arguments = {"--list-ports"},
     .shows = {"#1  Dovan USB Interface  DV000001  usable"}},
    {.name = "ListPortsWithTheDeviceHeldElsewhere",
     .arguments = {"--list-ports"},
     .sim = "fail=FT_Open,0,-1",
     .status = 1,
     .shows = {"#1  Dovan USB Interface  DV000001  The driver library lists the Dovan #1 but "
               "cannot open it. Another program may be using it, or another driver may hold it. "
               "Close that program and try again." LIBRARY_SERIAL_PORT_HINT}},
    {.name = "Version",
     .arguments = {"--version"},
     .out = "Tarnwick (Orvane Tarnwick) 1.0.0.1\n",
     .adapterUntouched = true},

    // Failures: the program's message, exit status 1, and nothing lost.
    // Without the library and without the adapter's port: the kernel's own driver is always
    // there, so what is missing is the adapter.
    {.name = "NoDriverLibraryNorAdapterPort",
     .arguments = {"--read", "{file}"},
     .before = ToBytes(kCustom),
     .library = Library::missing,
     .status = 1,
     .err = "A Dovan is not connected.\n",
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "NoDriverLibraryNorAdapterPortInGerman",
     .arguments = {"--defaults"},
     .language = {"LC_ALL=de_DE.UTF-8"},
     .library = Library::missing,
     .status = 1,
     .err = "Dovan Einheit nicht angeschlossen.\n",
     .adapterUntouched = true},
    {.name = "NoDriverLibraryNorAdapterPortInJapanese",
     .arguments = {"--write", "{file}"},
     .before = ToBytes(kCustom),
     .language = {"LANG=ja_JP.UTF-8"},
     .library = Library::missing,
     .status = 1,
     .err = "Dovanが接続されていません\n",
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "NoAdapter",
     .arguments = {"--defaults"},
     .sim = "device_present=0",
     .status = 1,
     .err = "A Dovan is not connected.\n",
     .servo = kFactory},
    // The library lists the adapter but cannot open it: it says what that can be, and on Linux
    // the way round it.
    {.name = "LibraryDeviceThatCannotBeOpened",
     .arguments = {"--defaults"},
     .sim = "fail=FT_Open,0,-1",
     .status = 1,
     .err = "The driver library lists the Dovan #1 (" SIM_DEVICE_DESCRIPTION
            ") but cannot open it. Another program may be using it, or another driver may hold "
            "it. Close that program and try again." LIBRARY_SERIAL_PORT_HINT "\n",
     .servo = kFactory},
    {.name = "SilentServoOnRead",
     .arguments = {"--read", "{file}"},
     .sim = "servo_silent=-1;read_timeout_cap_ms=50",
     .before = ToBytes(kCustom),
     .status = 1,
     .err = "Read error\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kReadAnyId, IdOnly(0, 0)},
                 {kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kCustom),
     .servo = kFactory},
    {.name = "SilentServoOnWrite",
     .arguments = {"--id", "1,0", "--write", "{file}"},
     .sim = "servo_silent=-1;read_timeout_cap_ms=50",
     .before = ToBytes(kCustom),
     .status = 1,
     .err = "Read error\n",
     .packets = {{kReadById, IdOnly(1, 0)}, {kReadById, IdOnly(1, 0)}, {kReadById, IdOnly(1, 0)}},
     .after = ToBytes(kCustom),
     .servo = kFactory},
    {.name = "ServoWithAnotherFirstId",
     .arguments = {"--id", "1,515", "--write", "{file}"},
     .sim = "servo_id=2,515",
     .before = ToBytes(kCustom),
     .status = 1,
     .err = "This data is not compatible with the connected servo.\n",
     .packets = {{kReadById, IdOnly(1, 515)}},
     .after = ToBytes(kCustom),
     .servo = WithId(kFactory, 2, 515)},
    {.name = "ServoAnsweringForAnotherSecondId",
     .arguments = {"--id", "1,999", "--defaults"},
     .sim = "answer_any_id_word=1",
     .status = 1,
     .err = "This data is not compatible with the connected servo.\n",
     .packets = {{kReadById, IdOnly(1, 999)}},
     .servo = kFactory},
    {.name = "VerifyFails",
     // The file's status byte is not the servo's, so the block read back differs from it.
     .arguments = {"--write", "{file}"},
     .before = ToBytes(WithStatus(kCustom, 0x00)),
     .status = 1,
     .err = "Write error\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kReadById, WithId(kCustom, 1, 0)},
                 {kWrite, WithId(kCustom, 1, 0)},
                 {kReadById, WithId(kCustom, 1, 0)}},
     .pauses = {{0, 1, 500}, {2, 3, 500}},
     .after = ToBytes(WithStatus(kCustom, 0x00)),
     // What the last read found on the servo.
     .servo = WithId(kCustom, 1, 0)},
    {.name = "WritePacketFails",
     .arguments = {"--write", "{file}"},
     .sim = "fail=FT_Write,2,1",
     .before = ToBytes(kCustom),
     .status = 1,
     .err = "Write error\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kReadById, WithId(kCustom, 1, 0)},
                 {kWrite, WithId(kCustom, 1, 0), false}},
     .pauses = {{0, 1, 500}},
     .after = ToBytes(kCustom),
     .servo = kFactory},
    {.name = "ReadAfterDefaultsFails",
     .arguments = {"--defaults"},
     .sim = SimBlock(WithId(kCustom, 3, 3)) + ";fail=FT_Read,2,-1",
     .status = 1,
     .err = "Write error\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)},
                 {kDefaults, WithId(kCustom, 3, 3)},
                 {kNone, WithId(kCustom, 3, 3)},
                 {kReadById, WithId(kCustom, 3, 3)}},
     .pauses = {{0, 1, 500}, {1, 2, 100}, {2, 3, 500}},
     .servo = WithId(kFactory, 3, 3)},
    {.name = "MissingFileToWrite",
     .arguments = {"--write", "{file}"},
     .status = 1,
     .err = "Failed to read the data file.\n",
     .adapterUntouched = true},
    {.name = "ShortFileToWrite",
     .arguments = {"--write", "{file}"},
     .before = Bytes{0x04, 0x09, 0x00, 0x09, 0x64},
     .status = 1,
     .err = "Failed to read the data file.\n",
     .after = Bytes{0x04, 0x09, 0x00, 0x09, 0x64},
     .adapterUntouched = true},
    {.name = "MissingFileToShowInGerman",
     .arguments = {"--show", "{file}"},
     .language = {"LC_ALL=de_DE.UTF-8"},
     .status = 1,
     .err = "Kann Daten nicht lesen\n",
     .adapterUntouched = true},
    {.name = "ShortFileToShow",
     .arguments = {"--show", "{file}"},
     .before = Bytes(14, 0x00),
     .status = 1,
     .err = "Failed to read the data file.\n",
     .after = Bytes(14, 0x00),
     .adapterUntouched = true},
    // Only a plain file of exactly 15 bytes is a settings file: nothing else reaches the servo,
    // and nothing keeps the program waiting.
    {.name = "SixteenBytesToWrite",
     .arguments = {"--write", "{file}"},
     .before = Bytes(16, 0x41),
     .status = 1,
     .err = "Failed to read the data file.\n",
     .after = Bytes(16, 0x41),
     .adapterUntouched = true},
    {.name = "SixteenBytesToShow",
     .arguments = {"--show", "{file}"},
     .before = Bytes(16, 0x41),
     .status = 1,
     .err = "Failed to read the data file.\n",
     .after = Bytes(16, 0x41),
     .adapterUntouched = true},
    {.name = "SparseGigabyteToShow",
     .arguments = {"--show", "{file}"},
     .special = Special::sparseGigabyte,
     .status = 1,
     .err = "Failed to read the data file.\n",
     .adapterUntouched = true},
    {.name = "PipeToShow",
     .arguments = {"--show", "{file}"},
     .special = Special::pipe,
     .status = 1,
     .err = "Failed to read the data file.\n",
     .adapterUntouched = true},
    {.name = "PipeToWriteInGerman",
     .arguments = {"--write", "{file}"},
     .fileName = kGermanJapanese,
     .special = Special::pipe,
     .language = {"LC_ALL=de_DE.UTF-8"},
     .status = 1,
     .err = "Kann Daten nicht lesen\n",
     .adapterUntouched = true},
    {.name = "DevZeroToWrite",
     .arguments = {"--write", "/dev/zero"},
     .status = 1,
     .err = "Failed to read the data file.\n",
     .adapterUntouched = true},
    {.name = "DevUrandomToShowInJapanese",
     .arguments = {"--show", "/dev/urandom"},
     .language = {"LANG=ja_JP.UTF-8"},
     .status = 1,
     .err = "ファイルを開けませんでした\n",
     .adapterUntouched = true},
    {.name = "FolderToWrite",
     .arguments = {"--write", "/"},
     .status = 1,
     .err = "Failed to read the data file.\n",
     .adapterUntouched = true},
    {.name = "PortNotThere",
     .arguments = {"--port", "/dev/tarnwick-no-such-port", "--defaults"},
     .serial = true,
     .status = 1,
     .err = "A Dovan is not connected.\n",
     .servo = kFactory},
    {.name = "UnwritableFolder",
     .arguments = {"--read", "{file}"},
     .readOnlyFolder = true,
     .status = 1,
     .err = "Failed to create the file.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .servo = kFactory},

    // Bad usage: the usage text on the error stream, exit status 2, and nothing done.
    {.name = "UnknownOption",
     .arguments = {"--baud", "19200", "--read", "{file}"},
     .status = 2,
     .err = "Tarnwick: unrecognized option '--baud'\n",
     .adapterUntouched = true},
    {.name = "PortWithoutDevice",
     .arguments = {"--read", "{file}", "--port"},
     .status = 2,
     .err = "Tarnwick: option '--port' requires an argument (DEVICE)\n",
     .adapterUntouched = true},
    {.name = "MissingFile",
     .arguments = {"--read"},
     .status = 2,
     .err = "Tarnwick: option '--read' requires an argument (FILE)\n",
     .adapterUntouched = true},
    {.name = "OptionInPlaceOfTheFile",
     .arguments = {"--write", "--id", "1,0"},
     .status = 2,
     .err = "Tarnwick: option '--write' requires an argument (FILE)\n",
     .adapterUntouched = true},
    {.name = "IdOutOfRange",
     .arguments = {"--id", "256,0", "--read", "{file}"},
     .status = 2,
     .err = "Tarnwick: invalid argument '256,0' for '--id' (BYTE,WORD)\n",
     .adapterUntouched = true},
    {.name = "IdWithoutWord",
     .arguments = {"--id", "7", "--defaults"},
     .status = 2,
     .err = "Tarnwick: invalid argument '7' for '--id' (BYTE,WORD)\n",
     .adapterUntouched = true},
    {.name = "IdNotANumber",
     .arguments = {"--id=1,x", "--defaults"},
     .status = 2,
     .err = "Tarnwick: invalid argument '1,x' for '--id' (BYTE,WORD)\n",
     .adapterUntouched = true},
    {.name = "TwoCommands",
     .arguments = {"--read", "{file}", "--defaults"},
     .status = 2,
     .err = "Tarnwick: one command at a time: '--read' and '--defaults'\n",
     .adapterUntouched = true},
    {.name = "IdWithoutCommand",
     .arguments = {"--id", "1,0"},
     .status = 2,
     .err = "Tarnwick: no command given\n",
     .adapterUntouched = true},
    {.name = "IdWithShow",
     .arguments = {"--id", "1,0", "--show", "{file}"},
     .status = 2,
     .err = "Tarnwick: option '--id' goes only with --read, --write and --defaults\n",
     .adapterUntouched = true},
    {.name = "ExtraArgument",
     .arguments = {"--read", "{file}", "more.srv"},
     .status = 2,
     .err = "Tarnwick: unexpected argument 'more.srv'\n",
     .adapterUntouched = true},
    {.name = "AFileWithoutACommand",
     .arguments = {"Grüße-設定.srv"},
     .status = 2,
     .err = "Tarnwick: unexpected argument 'Grüße-設定.srv'\n",
     .adapterUntouched = true},
    {.name = "ValueForACommandWithout",
     .arguments = {"--defaults=yes"},
     .status = 2,
     .err = "Tarnwick: option '--defaults' doesn't allow an argument\n",
     .adapterUntouched = true},
    // A dash in front is an option, never the window's argument nor a file.
    {.name = "UnknownShortOption",
     .arguments = {"-x"},
     .status = 2,
     .err = "Tarnwick: unrecognized option '-x'\n",
     .adapterUntouched = true},
    {.name = "VersionAsOtherProgramsSpellIt",
     .arguments = {"-v"},
     .status = 2,
     .err = "Tarnwick: unrecognized option '-v'\n",
     .adapterUntouched = true},
    {.name = "ADashAlone",
     .arguments = {"-"},
     .status = 2,
     .err = "Tarnwick: unrecognized option '-'\n",
     .adapterUntouched = true},
    {.name = "ALongOptionWithOneDash",
     .arguments = {"-read", "{file}"},
     .status = 2,
     .err = "Tarnwick: unrecognized option '-read'\n",
     .adapterUntouched = true},
    {.name = "PortTwice",
     .arguments = {"--port", "/dev/ttyUSB0", "--defaults", "--port=/dev/ttyUSB1"},
     .status = 2,
     .err = "Tarnwick: option '--port' given twice\n",
     .adapterUntouched = true},
    // Bad usage and the help in the user's language.
    {.name = "UnknownShortOptionInGerman",
     .arguments = {"-x"},
     .language = {"LC_ALL=de_DE.UTF-8"},
     .status = 2,
     .err = "Tarnwick: unbekannte Option '-x'\n",
     .usage = kGermanUsage,
     .tryHelp = kGermanTryHelp,
     .adapterUntouched = true},
    {.name = "PortTwiceInJapanese",
     .arguments = {"--port=a", "--port=b"},
     .language = {"LANG=ja_JP.UTF-8"},
     .status = 2,
     .err = "Tarnwick: オプション '--port' が二回指定されています\n",
     .usage = kJapaneseUsage,
     .tryHelp = kJapaneseTryHelp,
     .adapterUntouched = true},
    {.name = "MissingFileInGerman",
     .arguments = {"--read"},
     .language = {"LC_ALL=de_DE.UTF-8"},
     .status = 2,
     .err = "Tarnwick: Option '--read' verlangt ein Argument (FILE)\n",
     .usage = kGermanUsage,
     .tryHelp = kGermanTryHelp,
     .adapterUntouched = true},
    {.name = "IdWithShowInJapanese",
     .arguments = {"--id", "1,0", "--show", "{file}"},
     .language = {"LANG=ja_JP.UTF-8"},
     .status = 2,
     .err = "Tarnwick: オプション '--id' は --read, --write と --defaults とだけ使えます\n",
     .usage = kJapaneseUsage,
     .tryHelp = kJapaneseTryHelp,
     .adapterUntouched = true},
    {.name = "HelpInGerman",
     .arguments = {"--help"},
     .language = {"LC_ALL=de_DE.UTF-8"},
     .shows = {"Aufruf: Tarnwick [--id BYTE,WORD] --read FILE", "        Tarnwick --show FILE",
               "Ohne Argumente öffnet Tarnwick sein Fenster.",
               "  --read FILE         liest die Einstellungen des Servos in FILE",
               "Option für --read, --write und --defaults:",
               "Option für das Fenster und für --read, --write und --defaults:"},
     .adapterUntouched = true},
    {.name = "HelpInJapanese",
     .arguments = {"-h"},
     .language = {"LANG=ja_JP.UTF-8"},
     .shows = {"使い方: Tarnwick [--id BYTE,WORD] --read FILE",
               // Under the first line's program name: "使い方: " takes 8 columns.
               "        Tarnwick --show FILE",
               "  --show FILE         設定ファイルをサーボの単位で表示します",
               "終了ステータス: 0 成功、1 失敗 (理由は標準エラー出力に)、2 使い方の誤り。"},
     .adapterUntouched = true},

    // Without a display the window's program says so and ends; its commands need none.
    {.name = "NoDisplayForTheWindow",
     .arguments = {},
     .window = true,
     .status = 1,
     .err = "Tarnwick: no display to open the window on; set DISPLAY or WAYLAND_DISPLAY, or use "
            "a command (see 'Tarnwick --help').\n",
     .adapterUntouched = true},
    {.name = "NoDisplayForTheWindowOfAPortInGerman",
     .arguments = {"--port", "/dev/ttyUSB0"},
     .language = {"LC_ALL=de_DE.UTF-8"},
     .window = true,
     .status = 1,
     .err = "Tarnwick: kein Bildschirm für das Fenster; setzen Sie DISPLAY oder "
            "WAYLAND_DISPLAY, oder geben Sie einen Befehl (siehe 'Tarnwick --help').\n",
     .adapterUntouched = true},
    {.name = "NoDisplayInJapanese",
     .arguments = {"-platform", "xcb"},
     .language = {"LANG=ja_JP.UTF-8"},
     .window = true,
     .status = 1,
     .err = "Tarnwick: ウィンドウを開くディスプレイがありません。DISPLAY か WAYLAND_DISPLAY "
            "を設定するか、コマンドを使ってください ('Tarnwick --help' を参照)。\n",
     .adapterUntouched = true},

    // Output that cannot be written is a failure, said on standard error.
    {.name = "ShowToAFullDisk",
     .arguments = {"--show", "{file}"},
     .before = ToBytes(kCustom),
     .standardOutput = "/dev/full",
     .status = 1,
     .err = "Tarnwick: could not write to standard output; check the disk or the pipe it leads "
            "to.\n",
     .after = ToBytes(kCustom),
     .adapterUntouched = true},
    {.name = "HelpToAFullDiskInGerman",
     .arguments = {"--help"},
     .language = {"LC_ALL=de_DE.UTF-8"},
     .standardOutput = "/dev/full",
     .status = 1,
     .err = "Tarnwick: Die Standardausgabe ließ sich nicht schreiben; prüfen Sie das Laufwerk "
            "oder die Pipe, wohin sie führt.\n",
     .adapterUntouched = true},
    {.name = "ReadToAFullDisk",
     .arguments = {"--read", "{file}"},
     .before = std::nullopt,
     .standardOutput = "/dev/full",
     .status = 1,
     .err = "Tarnwick: could not write to standard output; check the disk or the pipe it leads "
            "to.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kFactory),
     .servo = kFactory},
    {.name = "VersionToAFullDisk",
     .arguments = {"--version"},
     .standardOutput = "/dev/full",
     .status = 1,
     .err = "Tarnwick: could not write to standard output; check the disk or the pipe it leads "
            "to.\n",
     .adapterUntouched = true},
    {.name = "AFailureToAFullDiskKeepsItsStatus",
     .arguments = {"--show", "{file}"},
     .standardOutput = "/dev/full",
     .status = 1,
     .err = "Failed to read the data file.\n",
     .adapterUntouched = true},
    {.name = "BadUsageToAFullDiskKeepsItsStatus",
     .arguments = {"-x"},
     .standardOutput = "/dev/full",
     .status = 2,
     .err = "Tarnwick: unrecognized option '-x'\n",
     .adapterUntouched = true},

    // A file that nobody may write is kept, whoever runs the program.
    {.name = "ReadIntoAReadOnlyFile",
     .arguments = {"--read", "{file}"},
     .before = ToBytes(kCustom),
     .readOnlyFile = true,
     .status = 1,
     .err = "Failed to create the file.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kCustom),
     .servo = kFactory},
    {.name = "ReadIntoAReadOnlyFileAsAUser",
     .arguments = {"--read", "{file}"},
     .before = ToBytes(kCustom),
     .readOnlyFile = true,
     .obeyPermissions = true,
     .status = 1,
     .err = "Failed to create the file.\n",
     .packets = {{kReadAnyId, IdOnly(0, 0)}},
     .after = ToBytes(kCustom),
     .servo = kFactory},
};

// Both kinds of run come down to this: the child's log file, or the serial servo in this process.
struct WireLog {
    // False when no log file was found, the sign that the program never loaded the simulated
    // driver.
    bool present = false; // the simulated driver was loaded
    std::vector<Bytes> writes;
    // Converted from the log's nanoseconds, so that pauses compare with the cases' milliseconds.
    std::vector<double> timesMs;
    std::vector<bool> delivered;
    // Every other driver call as text, searched below for opens and closes.
    std::vector<std::string> calls;
    // Empty when the log has no servo line.
    std::optional<Block> servo;
};

// Two hex digits per byte; an odd last digit is dropped, and std::stoi throws on a pair that is
// not hex.
Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// The serial port's servo side is this test's own: its log, as the program's simulated driver
// would have written it.
WireLog ServoSideLog() {
    // The simulated servo lives in this process here, so a log is always present, even when the
    // program wrote nothing.
    WireLog log;
    log.present = true;
    for (std::size_t i = 0, count = sim_write_count(); i < count; ++i) {
        Bytes bytes(64);
        std::int64_t ns = 0;
        int ok = 0;
        // Each entry's size comes from the sim, and the buffer is resized to that size.
        bytes.resize(sim_write_get(i, bytes.data(), bytes.size(), &ns, &ok));
        log.writes.push_back(bytes);
        log.timesMs.push_back(static_cast<double>(ns) / 1e6);
        log.delivered.push_back(ok != 0);
    }
    // Serial logs carry no driver calls, so the close check below finds no open and passes.
    Block block{};
    sim_get_servo_block(block.data());
    log.servo = block;
    return log;
}

// An absent or unreadable file gives a log marked not present.
WireLog ReadLog(const fs::path& path) {
    WireLog log;
    std::ifstream in(path);
    if (!in) {
        return log;
    }
    log.present = true;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "write") {
            long long ns = 0;
            int ok = 0;
            std::string hex;
            fields >> ns >> ok >> hex;
            log.writes.push_back(FromHex(hex));
            log.timesMs.push_back(static_cast<double>(ns) / 1e6);
            log.delivered.push_back(ok != 0);
        } else if (kind == "call") {
            // Drops "call " and keeps the rest of the line, spaces included.
            log.calls.push_back(line.substr(5));
        } else if (kind == "servo") {
            std::string hex;
            fields >> hex;
            const Bytes bytes = FromHex(hex);
            Block block{};
            // At most 15 bytes are copied; a shorter line leaves the rest zero.
            std::copy_n(bytes.begin(), std::min<std::size_t>(bytes.size(), 15), block.begin());
            log.servo = block;
        }
    }
    return log;
}

// None means no file at that path could be opened; otherwise every byte, read as binary.
std::optional<Bytes> FileContent(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The empty braces are the end-of-stream iterator, so the whole file is read.
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Spaced upper-case hex, so that a failed comparison shows the bytes readably.
std::string Hex(const Bytes& bytes) {
    std::ostringstream text;
    text << std::hex << std::uppercase;
    for (std::uint8_t b : bytes) {
        text << (b < 16 ? "0" : "") << static_cast<int>(b) << ' ';
    }
    return text.str();
}

// The environment of the test without what would choose a display, a language or a driver.
std::vector<std::string> PlainEnvironment() {
    std::vector<std::string> environment;
    // environ is the process's own environment as the system keeps it.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text(*entry);
        const std::string name = text.substr(0, text.find('='));
        // Dropped so that the machine running the test chooses no display, language or library
        // path, and no TARNWICK_ setting other than the case's own reaches the program.
        if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name.starts_with("QT_") ||
            name == "LANG" || name == "LANGUAGE" || name.starts_with("LC_") ||
            name == "LD_LIBRARY_PATH" || name.starts_with("TARNWICK_")) {
            continue;
        }
        environment.push_back(text);
    }
    return environment;
}

class CommandLineTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        // Named by process and case, so a rerun or a parallel run keeps out of the way.
        base = fs::temp_directory_path() /
               ("tarnwick-cli-" + std::to_string(::getpid()) + "-" + GetParam().name);
        // Clears anything an earlier run with the same name left behind.
        fs::remove_all(base);
        folder = base / "files";
        fs::create_directories(folder);
        // Empty: the library path for the runs that must find no driver library.
        fs::create_directories(base / "no-driver");
        file = folder / fs::path(GetParam().fileName);
        // A file name may contain folders, as the German and Japanese one does, so they are made
        // first.
        fs::create_directories(file.parent_path());
        // Outside the files folder, so the check for leftovers never meets the log.
        log = base / "wire.log";
    }
    void TearDown() override {
        // A folder without write permission would stop remove_all, so write permission goes back
        // first.
        fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
        std::error_code ignored;
        // Errors are ignored because the file may not exist.
        fs::permissions(file, fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(base);
    }

    fs::path base, folder, file, log;
};

TEST_P(CommandLineTest, DoesWhatItSaysAndLosesNothing) {
    const Case& c = GetParam();
    if (c.before) {
        // The stream is a temporary, so the file is closed and complete at the end of this line.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.before->data()),
                   static_cast<std::streamsize>(c.before->size()));
    }
    if (c.special == Special::pipe) {
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    } else if (c.special == Special::sparseGigabyte) {
        // Starts with 15 bytes, then is stretched to 2 to the 30th, 1073741824 bytes, without the
        // rest being written.
        std::ofstream(file, std::ios::binary) << std::string(15, '\x11');
        fs::resize_file(file, std::uintmax_t{1} << 30);
    }
    if (c.readOnlyFolder) {
        // The folder can still be listed and entered, but nothing can be created or removed in it.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    }
    if (c.readOnlyFile) {
        fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    }
    // Skips only after the files are set up, so TearDown still finds them.
    if (c.window && !TARNWICK_HAS_WINDOW) {
        GTEST_SKIP() << "the program without a window takes no window's arguments";
    }

    std::string port;
    if (c.serial) {
        // The serial servo lives in this process and keeps its state between cases, so each serial
        // case starts from a reset.
        sim_reset();
        char name[512] = {};
        ASSERT_EQ(sim_serial_start(name, sizeof name), 0) << "no pseudo-terminal";
        port = name;
    }
    std::vector<std::string> arguments;
    // Each argument is a copy, in which the first "{file}" and the first "{port}" are replaced:
    // "--port={port}" becomes "--port=" and the terminal's name.
    for (std::string argument : c.arguments) {
        for (const auto& [mark, value] :
             {std::pair<std::string, std::string>{"{file}", file.string()}, {"{port}", port}}) {
            const auto at = argument.find(mark);
            if (at != std::string::npos) {
                argument.replace(at, mark.size(), value);
            }
        }
        arguments.push_back(argument);
    }
    ProcessOptions options;
    options.environment = PlainEnvironment();
    // Only a non-serial simulated case finds the simulated library; serial and missing ones get
    // the empty folder.
    options.environment.push_back("LD_LIBRARY_PATH=" + (c.library == Library::simulated && !c.serial
                                                            ? std::string(SIM_DRIVER_DIR)
                                                            : (base / "no-driver").string()));
    // Set even when empty, which leaves the simulation as it starts.
    options.environment.push_back("TARNWICK_SIM=" + c.sim);
    // Always given; the file appears only if the program loads the simulated library.
    options.environment.push_back("TARNWICK_SIM_LOG=" + log.string());
    options.environment.insert(options.environment.end(), c.language.begin(), c.language.end());
    options.obeyPermissions = c.readOnlyFolder || c.obeyPermissions;
    options.standardOutput = c.standardOutput;

    const ProcessResult result = RunProcess(TARNWICK_PROGRAM, arguments, options);
    // Some systems cannot run the program under permission checks that root's program would obey.
    if (result.status == kCannotObeyPermissions && options.obeyPermissions) {
        GTEST_SKIP() << "root's program cannot be kept from writing to a read-only folder here";
    }

    // How it ended and what it said.
    ASSERT_EQ(result.signal, 0) << "stderr: " << result.err;
    // The error stream goes with it, as it usually says why.
    EXPECT_EQ(result.status, c.status) << "stderr: " << result.err;
    if (c.status == 2) {
        // The start must be the error line followed at once by the usage's first line; the pointer
        // to help can stand anywhere after.
        EXPECT_EQ(result.err.substr(0, c.err.size() + c.usage.size()), c.err + c.usage);
        EXPECT_NE(result.err.find(c.tryHelp), std::string::npos) << result.err;
    } else {
        EXPECT_EQ(result.err, c.err);
    }
    // Redirected output never reaches result.out, so nothing is compared then.
    if (c.shows.empty() && c.standardOutput.empty()) {
        EXPECT_EQ(result.out, c.out);
    }
    for (const std::string& line : c.shows) {
        // A newline in front lets the first line match too, and the newline after the line keeps a
        // prefix of a longer line from matching.
        EXPECT_NE(("\n" + result.out).find("\n" + line + "\n"), std::string::npos)
            << "no line \"" << line << "\" in:\n"
            << result.out;
    }

    // The wire.
    const WireLog wire = c.serial ? ServoSideLog() : ReadLog(log);
    // Stopped only after the log is taken: while the line runs, the queries wait until the servo's
    // side has taken all the program wrote.
    if (c.serial) {
        sim_serial_stop();
    }
    if (c.adapterUntouched) {
        EXPECT_FALSE(wire.present) << "the driver library was loaded";
    } else {
        ASSERT_TRUE(wire.present) << "no wire log";
        // A wrong count ends the test here, before the loop indexes past the writes.
        ASSERT_EQ(wire.writes.size(), c.packets.size());
        for (std::size_t i = 0; i < c.packets.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "packet " << i);
            Bytes unreversed = wire.writes[i];
            // The wire bytes are turned back before comparing, so the header, data, command and
            // checksum of each packet are all checked.
            std::transform(unreversed.begin(), unreversed.end(), unreversed.begin(), Reversed);
            EXPECT_EQ(Hex(unreversed), Hex(Unreversed(c.packets[i])));
            EXPECT_EQ(wire.delivered[i], c.packets[i].delivered);
        }
        // The servo's side of a serial port logs a packet when it reads it, not when it was
        // written: no pauses measured there.
        for (const Pause& pause : c.serial ? std::vector<Pause>{} : c.pauses) {
            // Both times are those of the write log, taken when each write reached the driver.
            EXPECT_GE(wire.timesMs[pause.to] - wire.timesMs[pause.from], pause.ms)
                << "from packet " << pause.from << " to packet " << pause.to;
        }
        // The adapter ends closed whenever it was opened (an FT_Open that the case fails opened
        // nothing).
        const auto lastOpen = std::find(wire.calls.rbegin(), wire.calls.rend(), "FT_Open(0)");
        const bool opened =
            lastOpen != wire.calls.rend() && c.sim.find("fail=FT_Open") == std::string::npos;
        if (opened) {
            // A close must come after the last open: the search runs from the end of the log back
            // to that open.
            EXPECT_NE(std::find(wire.calls.rbegin(), lastOpen, "FT_Close(handle)"), lastOpen)
                << "not closed after its last open";
        }
    }
    if (c.servo) {
        ASSERT_TRUE(wire.servo.has_value());
        // Compared as spaced hex, so that a mismatch shows each byte.
        EXPECT_EQ(Hex(ToBytes(*wire.servo)), Hex(ToBytes(*c.servo)));
    }

    // The file, and nothing else left in its folder.
    if (c.special == Special::pipe) {
        // The pipe itself must be left, not replaced by a file.
        EXPECT_TRUE(fs::is_fifo(file));
    } else if (c.special == Special::sparseGigabyte) {
        // The size stays as set up; the content is never read back.
        EXPECT_EQ(fs::file_size(file), std::uintmax_t{1} << 30);
    } else {
        const std::optional<Bytes> after = FileContent(file);
        // Presence must match first: a case that expects no file fails when one is found.
        EXPECT_EQ(after.has_value(), c.after.has_value());
        if (after && c.after) {
            EXPECT_EQ(Hex(*after), Hex(*c.after));
        }
    }
    // Each entry in the file's folder must be the file itself, so a missing file leaves the folder
    // empty, and any temporary file is caught.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        EXPECT_EQ(entry.path(), file) << "left behind";
    }
}

// Test names come from the cases' names.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
