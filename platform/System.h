#pragma once

// What a system folder (platform/win32/; platform/posix/ with platform/linux/) defines, in one
// list: the services' shared code and the layers above declare each of these and call it, and the
// folder chosen in CMake completes it. The declarations, with their full contracts, stay beside the
// services they belong to; this header includes them all, so that a new system starts here and the
// linker names what it left out. Nothing here knows of windows: the dialog framework stands on
// these services (framework/Backend.h lists what its backends define).

#include "platform/ConsoleStreams.h"
#include "platform/DynamicLibrary.h"
#include "platform/File.h"
#include "platform/Locale.h"
#include "platform/MultimediaTimer.h"
#include "platform/ProcessStart.h"
#include "platform/SerialPort.h"
#include "platform/SerialPortSystem.h"
#include "platform/Sleep.h"

// The process (ProcessStart.h, ConsoleStreams.h)
//   ProgramArguments        the arguments as UTF-8
//   AttachParentConsole     the console of the program that started this one, where it needs one
//   StandardOutput, StandardError, TakeUnwrittenErrors
//                           the command line's streams, and what standard error could not take
//
// Dynamic loading (DynamicLibrary.h)
//   LoadLibraryW, GetProcAddress
//
// Files (File.h; the decisions of a save are made once, in File.cpp)
//   FileError::CauseOfSystemError
//                           the system's error code as a file error's cause
//   File                    OpenForReading, Exists, OpenForUpdate, CreateOrTruncate, Read, Write,
//                           Rewrite, Flush, Close, Release
//   ReplacingFile           FinalTarget, LinkCount, CreateBeside, KeepWhatTheFileHad, Remove,
//                           ReplaceTarget: the steps of a save that differ by system
//
// Locale (Locale.h; the mapping of names to identifiers is shared, in Locale.cpp)
//   GetThreadLocale, SetThreadLocale, GetThreadUILanguage, SetThreadUILanguage
//
// Time (MultimediaTimer.h, Sleep.h)
//   timeGetDevCaps, timeBeginPeriod, timeEndPeriod, timeSetEvent, timeKillEvent, Sleep
//
// The serial port (SerialPort.h over SerialPortSystem.h; its checks, its time-outs and the order
// of ports are decided once, in SerialPort.cpp)
//   serial_system::SystemPort, ClosePort
//                           the state of one open port, of the system's own making, and its close
//   serial_system::Open, SetLine, Read, Write, Purge, QueuedBytes, SetLatencyTimer,
//   GetLatencyTimer, ListUsbSerialPorts
//                           the port's own steps, each read and write with its time-out
//   SystemDrivesUsbSerialChips
//                           whether the system's own driver makes the adapter's port
//
// The steps that differ between POSIX systems are in a folder per system: linux/ lists the USB
// serial ports from the sysfs tree (ListUsbSerialPorts, SystemDrivesUsbSerialChips) and keeps the
// chip's latency timer (SetLatencyTimer, GetLatencyTimer); every other step is posix/'s.
//
// The system folders share what they need beside them: posix/ the open port's state, the termios
// settings and the periodic timer's grid; linux/ the device tree; win32/ the Windows API's one
// wrapper (WindowsApi.h), UTF-16 conversion, the standard handles and the system libraries loaded
// on first use.
