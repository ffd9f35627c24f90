#pragma once

// Ids of the resources, their controls, their commands and their strings.

namespace res {

// Dialog templates.
inline constexpr unsigned IDD_ABOUTBOX = 101;
inline constexpr unsigned IDD_TARNWICK_DIALOG = 102;
inline constexpr unsigned IDD_ID_INPUT = 133;

// Icon and accelerator table share their id; the menu has its own.
inline constexpr unsigned IDR_MAINFRAME = 104;
inline constexpr unsigned IDR_ACCELERATOR = 104;
inline constexpr unsigned IDR_MENU = 105;

// Commands of the menu, the accelerators and the system menu.
inline constexpr unsigned IDM_ABOUTBOX = 16;
inline constexpr unsigned ID_FILE_DEFAULT = 32771;
inline constexpr unsigned ID_CONNECTION_WRITE = 32773;
inline constexpr unsigned ID_CONNECTION_RECALL = 32774;
inline constexpr unsigned ID_CONNECTION_DISCONNECT = 32776;
inline constexpr unsigned ID_CONNECTION_CONNECT = 32777;
inline constexpr unsigned ID_FILE_OPEN = 57601;
inline constexpr unsigned ID_FILE_SAVE = 57603;
inline constexpr unsigned ID_FILE_SAVE_AS = 57604;
inline constexpr unsigned ID_APP_ABOUT = 57664;
inline constexpr unsigned ID_APP_EXIT = 57665;

// Controls of the main dialog.
inline constexpr int IDC_ID_BYTE = 1000;
inline constexpr int IDC_ID_WORD = 1001;
inline constexpr int IDC_CHANNEL = 1002;
inline constexpr int IDC_REVERSE_NORMAL = 1003;
inline constexpr int IDC_REVERSE_REVERSE = 1004;
inline constexpr int IDC_TYPE_NORMAL = 1005;
inline constexpr int IDC_TYPE_RETRACTABLE = 1006;
inline constexpr int IDC_SOFT_START_ON = 1007;
inline constexpr int IDC_SOFT_START_OFF = 1008;
inline constexpr int IDC_STOP_FREE = 1009;
inline constexpr int IDC_STOP_HOLD = 1010;
inline constexpr int IDC_SMOOTHER_ON = 1011;
inline constexpr int IDC_SMOOTHER_OFF = 1012;
inline constexpr int IDC_POSITION_SLIDER = 1013;
inline constexpr int IDC_NEUTRAL_TEXT = 1014;
inline constexpr int IDC_NEUTRAL_SLIDER = 1015;
inline constexpr int IDC_SPEED_ENABLE = 1016;
inline constexpr int IDC_SPEED_TEXT = 1017;
inline constexpr int IDC_SPEED_SLIDER = 1018;
inline constexpr int IDC_DEAD_BAND_TEXT = 1019;
inline constexpr int IDC_DEAD_BAND_SLIDER = 1020;
inline constexpr int IDC_TRAVEL_RIGHT_TEXT = 1021;
inline constexpr int IDC_TRAVEL_RIGHT_SLIDER = 1022;
inline constexpr int IDC_TRAVEL_LEFT_TEXT = 1023;
inline constexpr int IDC_TRAVEL_LEFT_SLIDER = 1024;
inline constexpr int IDC_BOOST_TEXT = 1025;
inline constexpr int IDC_BOOST_SLIDER = 1026;
inline constexpr int IDC_DAMPER_TEXT = 1027;
inline constexpr int IDC_DAMPER_SLIDER = 1028;
inline constexpr int IDC_STRETCHER_TEXT = 1029;
inline constexpr int IDC_STRETCHER_SLIDER = 1030;
inline constexpr int IDC_CONNECT = 1031;
inline constexpr int IDC_WRITE = 1032;
inline constexpr int IDC_RECALL = 1033;
inline constexpr int IDC_DISCONNECT = 1034;
// The unit beside the speed box, set to the unit its numbers are in.
inline constexpr int IDC_SPEED_UNIT = 1035;

// Controls of the Connect dialog; its OK button has the id of the OK command, 1.
inline constexpr int IDC_ID_ENABLE = 1100;
inline constexpr int IDC_ID_BYTE_EDIT = 1101;
inline constexpr int IDC_ID_WORD_EDIT = 1102;

// String table.
inline constexpr unsigned IDS_ABOUTBOX = 110;
inline constexpr unsigned IDS_READ_ERROR = 111;
inline constexpr unsigned IDS_ERROR = 112;
inline constexpr unsigned IDS_WRITE_ERROR = 113;
inline constexpr unsigned IDS_FILE_READ_ERROR = 114;
inline constexpr unsigned IDS_OVERWRITE_BEFORE = 115;
inline constexpr unsigned IDS_OVERWRITE_AFTER = 116;
inline constexpr unsigned IDS_SAVE_FILE = 117;
inline constexpr unsigned IDS_FILE_CREATE_ERROR = 118;
inline constexpr unsigned IDS_DISK_FULL = 119;
inline constexpr unsigned IDS_UNKNOWN_ERROR = 120;
inline constexpr unsigned IDS_NO_DRIVER = 122;
inline constexpr unsigned IDS_NOT_CONNECTED = 123;
inline constexpr unsigned IDS_NOT_WORKING = 124;
inline constexpr unsigned IDS_FILE_FILTER = 125;
inline constexpr unsigned IDS_FILE_EXTENSION = 126;
inline constexpr unsigned IDS_DEFAULT_QUESTION = 127;
inline constexpr unsigned IDS_INCOMPATIBLE = 130;
inline constexpr unsigned IDS_WRITE_SUCCEEDED = 131;
// The speed unit in seconds per 60 degrees and per 45 degrees.
inline constexpr unsigned IDS_SPEED_PER_60 = 140;
inline constexpr unsigned IDS_SPEED_PER_45 = 141;
// What a command given on the command line has done, besides 131 for a write.
inline constexpr unsigned IDS_READ_SUCCEEDED = 142;
inline constexpr unsigned IDS_DEFAULT_SUCCEEDED = 143;
// Why the adapter could not be reached through a port, each naming the port (%1) and saying what
// to do; 123 stays for no adapter at all.
inline constexpr unsigned IDS_NO_PERMISSION_NOT_MEMBER = 200;  // %2: the port's group
inline constexpr unsigned IDS_NO_PERMISSION_SINCE_LOGIN = 201; // %2: the port's group
inline constexpr unsigned IDS_NO_PERMISSION_MEMBER = 202;      // %2: the port's group
inline constexpr unsigned IDS_NO_PERMISSION = 203;
inline constexpr unsigned IDS_IN_USE_BY = 204; // %2: the program, %3: its process ID
inline constexpr unsigned IDS_IN_USE = 205;
inline constexpr unsigned IDS_PORT_GONE = 206;
inline constexpr unsigned IDS_LINE_REFUSED = 207;
inline constexpr unsigned IDS_LIBRARY_CANNOT_OPEN = 208;
// Added to 208 where the system's own serial port reaches the adapter's chip.
inline constexpr unsigned IDS_LIBRARY_SERIAL_PORT = 209;
inline constexpr unsigned IDS_PORT_SYSTEM_ERROR = 210; // %2: what the system said
inline constexpr unsigned IDS_NO_ECHO = 211;
inline constexpr unsigned IDS_OTHER_ECHO = 212;
inline constexpr unsigned IDS_NO_ANSWER = 213;
// Above the reasons of each port, when several were tried.
inline constexpr unsigned IDS_NO_PORT_ANSWERED = 214;
// The command line, when it had to choose among several adapters.
inline constexpr unsigned IDS_USING_PORT = 215;
// --list-ports: a port that can be opened, and no port at all.
inline constexpr unsigned IDS_PORT_USABLE = 216;
inline constexpr unsigned IDS_NO_PORTS = 217;

// The command line's own texts: what is wrong with a command line ('%1', '%2' and '%3' stand for
// the options and values named), the usage, the help with a line for each option, and what ends a
// run that the window's side cannot carry.
inline constexpr unsigned IDS_CLI_UNRECOGNIZED_OPTION = 150;
inline constexpr unsigned IDS_CLI_NEEDS_ARGUMENT = 151;
inline constexpr unsigned IDS_CLI_TAKES_NO_ARGUMENT = 152;
inline constexpr unsigned IDS_CLI_UNEXPECTED_ARGUMENT = 153;
inline constexpr unsigned IDS_CLI_INVALID_ARGUMENT = 154;
inline constexpr unsigned IDS_CLI_GIVEN_TWICE = 155;
inline constexpr unsigned IDS_CLI_ONE_COMMAND = 156;
inline constexpr unsigned IDS_CLI_NO_COMMAND = 157;
inline constexpr unsigned IDS_CLI_ONLY_WITH = 158;
inline constexpr unsigned IDS_CLI_LAST_AND = 159; // between the last two of a list of names
inline constexpr unsigned IDS_CLI_USAGE = 160;
inline constexpr unsigned IDS_CLI_TRY_HELP = 161;
inline constexpr unsigned IDS_CLI_WITHOUT_ARGUMENTS = 162;
inline constexpr unsigned IDS_CLI_COMMANDS = 163;
inline constexpr unsigned IDS_CLI_OPTION_OF = 164;
inline constexpr unsigned IDS_CLI_OPTIONS_OF = 165;
inline constexpr unsigned IDS_CLI_WINDOW_AND = 166;
inline constexpr unsigned IDS_CLI_SERVO_READ_FIRST = 167;
inline constexpr unsigned IDS_CLI_EXIT_STATUS = 168;
inline constexpr unsigned IDS_CLI_NO_DISPLAY = 169;
inline constexpr unsigned IDS_CLI_OUTPUT_FAILED = 170;
// Each option's line in the help.
inline constexpr unsigned IDS_CLI_HELP_READ = 180;
inline constexpr unsigned IDS_CLI_HELP_WRITE = 181;
inline constexpr unsigned IDS_CLI_HELP_DEFAULTS = 182;
inline constexpr unsigned IDS_CLI_HELP_SHOW = 183;
inline constexpr unsigned IDS_CLI_HELP_HELP = 184;
inline constexpr unsigned IDS_CLI_HELP_VERSION = 185;
inline constexpr unsigned IDS_CLI_HELP_ID = 186;
inline constexpr unsigned IDS_CLI_HELP_PORT = 187;
inline constexpr unsigned IDS_CLI_HELP_LIST_PORTS = 188;

// The dialog framework's own texts, under the framework's ids: its help failure and the prompts
// of the integer data exchange.
inline constexpr unsigned AFX_IDP_FAILED_TO_LAUNCH_HELP = 61703; // "Failed to launch help."
inline constexpr unsigned AFX_IDP_PARSE_INT = 61712;             // "Please enter an integer."
inline constexpr unsigned AFX_IDP_PARSE_INT_RANGE = 61714;       // "... between %1 and %2."

} // namespace res
