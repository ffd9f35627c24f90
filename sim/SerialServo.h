#pragma once

#include "SimAdapter.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace sim {

// The simulated servo's line on the other side of a pseudo-terminal, for a program that talks to
// the adapter through a serial port. A thread takes what the program writes to the terminal, as
// the servo line does (the same servo, write log and faults as the simulated driver's), and sends
// back the line's echo and the servo's replies, with the line's time per byte when it is on.
//
// The port keeps its name while the servo is unplugged and plugged in again: a link in a folder
// of its own that points to the terminal of the moment.
class SerialServo {
public:
    static SerialServo& Instance();

    // Starts the servo on a new terminal; false when the system gives none.
    bool Start();
    // Hangs up and ends the thread; the port's name goes.
    void Stop();
    bool Running() const;

    // The name for the program to open, and the terminal behind it now ("/dev/pts/3"; empty
    // while unplugged).
    std::string PortName() const;
    std::string TerminalName() const;

    // Hangs up the terminal: the program's calls on it fail, and its name leads nowhere. Returns
    // once it is done.
    void Unplug();
    // A new terminal under the same name, if it was unplugged. Returns once it is done.
    void Replug();

    // Whether the program holds the terminal open.
    bool ProgramAttached() const;
    // Returns once the servo's side has taken everything that the program wrote to the terminal
    // so far, so that the write log and the servo show it as they do at once for the simulated
    // driver.
    void Settle() const;
    // The line as the program left the terminal: speed and stop bits. A terminal keeps no
    // parity and always 8 data bits, so those are taken as the servo's.
    bool LineSettings(Line& line) const;

private:
    enum class Command { none, unplug, replug, stop };

    SerialServo() = default;
    void Run();
    void Execute(Command command);
    // Asks the thread to carry out a command and waits until it has.
    void Ask(Command command);
    bool OpenTerminal();
    void HangUp();

    mutable std::mutex mutex_;
    std::condition_variable done_;
    std::thread thread_;
    Command command_ = Command::none;
    bool running_ = false;
    // The thread holds bytes of the program's that it has not yet taken to the line.
    std::atomic<bool> busy_{false};
    int master_ = -1;
    int wake_[2] = {-1, -1};
    std::string folder_;
    std::string link_;
    std::string terminal_;
};

} // namespace sim
