#pragma once

#include "device/AdapterFailure.h"
#include "device/ComDevice.h"
#include "device/D2xxLibrary.h"
#include "device/LibraryLink.h"
#include "device/SerialPortLink.h"

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The USB interface adapter: a serial line of 9600 baud, 8 data bits, even parity and 2 stop bits
// through its link (AdapterLink.h): the vendor's D2XX driver library, or the adapter's serial port.
class Dovan : public ComDevice {
public:
    // Every adapter failure; the classes carry no text and are told apart by type alone.
    class ConnectionError : public std::runtime_error {
    public:
        ConnectionError() : std::runtime_error("") {}
    };
    class InitializeError : public ConnectionError {};
    // The adapter could not be reached, with the reason for each port (or device) that was tried,
    // so that the user is told the true one; none: no adapter is there at all.
    class OpenError : public ConnectionError {
    public:
        OpenError() = default;
        explicit OpenError(std::vector<AdapterFailure> why) : failures(std::move(why)) {}
        std::vector<AdapterFailure> failures;
    };
    class ReadError : public ConnectionError {};
    // A read that found the line is not the adapter's: the device gives back nothing of what was
    // sent, or other bytes (AdapterFault::noEcho, otherEcho).
    class ForeignLineError : public ReadError {
    public:
        explicit ForeignLineError(AdapterFault why) : fault(why) {}
        AdapterFault fault;
    };
    class WriteError : public ConnectionError {};

    constexpr Dovan() = default;
    ~Dovan() override;

    // Opens an adapter that the link lists: the one that Prefer named first, then the others in
    // the link's order; the first that opens and takes the line is used. With one adapter that is
    // it, and a failure after it was opened keeps it held, so that Close releases it. OpenError
    // says why each could not be used.
    void Open() override;
    void Close() override;
    void Read(void* buffer, std::uint32_t count) override;
    void Write(const void* buffer, std::uint32_t count) override;

    // Chooses the link to the adapter: the vendor's driver library when it loads and lists an
    // adapter, else the adapter's serial port when the system shows one; a port that was named
    // (AdapterPorts.h) skips the library. The library alone, with no adapter, stays chosen, for
    // Open to say that none is there; so does the serial port where the system drives the
    // adapter's chip itself. Throws InitializeError when neither the library nor a driver of the
    // system is there.
    void Initialize();
    // Discards what the adapter has received and not yet delivered.
    void PurgeReceiveBuffer();
    // Closes and opens the adapter again when a read, write or purge has failed since it was
    // opened, as they do once it was unplugged; does nothing while it works. Throws OpenError
    // when it is not back. Of several adapters, the one that was open.
    void ReopenAfterFailure();

    // The adapters that the link lists now, by name, the preferred one first (Open's order).
    std::vector<std::string> ListAdapters();
    // Closes the adapter and opens the one of this name, as Open does; throws OpenError.
    void OpenAdapter(const std::string& name);
    // The name of the adapter that is open, or was last.
    const std::string& AdapterName() const noexcept { return current_; }
    // Tried first from now on: the adapter where the servo answered.
    void Prefer(const std::string& name) { preferred_ = name; }

    // Reads what the line gives back of `sent`, which the adapter's single-wire line echoes byte
    // for byte: a device that gives back nothing within a short wait, or other bytes, is not the
    // adapter's line (none, differs); the rest of an echo that began is waited for with the
    // line's time-out. same when the whole echo came.
    enum class Echo { same, none, differs };
    Echo ReadEcho(const void* sent, std::uint32_t count);

    // The link in use; the library's until Initialize chooses.
    AdapterLink& Link() noexcept { return *link_; }
    // Puts link, which forwards to Link() as it was, in front of it until the next Initialize: a
    // benchmark times the adapter's calls there, the same way on both links.
    void InterposeLink(AdapterLink& link) noexcept { link_ = &link; }

    // The vendor's library, bound at run time; its table stays as loading left it whichever link
    // is chosen.
    D2xxLibrary driver;

private:
    // Opens the adapter at this place of the link's list and sets its line; false with the reason
    // added to failures.
    bool OpenAt(const std::vector<std::string>& listed, std::size_t index,
                std::vector<AdapterFailure>& failures);
    // The places of the listed adapters, the preferred one first, the others in the link's order.
    std::vector<std::size_t> PreferredFirst(const std::vector<std::string>& listed) const;

    LibraryLink library_{driver};
    std::unique_ptr<SerialPortLink> serial_;
    AdapterLink* link_ = &library_;
    std::string preferred_;
    std::string current_;
    // Set by a failed link call, cleared by an Open that succeeds. The stream's timer thread
    // sets it too.
    std::atomic<bool> failed_{false};
};

// The one adapter of the program. It needs no start-up code, comes first of the ordered globals
// and is destroyed after them, closing the device once more.
extern Dovan theAdapter;
