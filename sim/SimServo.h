#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace sim {

using Block = std::array<std::uint8_t, 15>;

// The servo behind the simulated adapter. It sees what the tool writes, unreversed, and answers
// configuration packets with bit-reversed reply packets.
class SimServo {
public:
    SimServo();

    // The factory block: the one a reset restores, apart from the servo's ID.
    static Block FactoryBlock();

    // Takes one write of the tool as it went on the wire; returns the reply's wire bytes, if any.
    std::optional<std::vector<std::uint8_t>> Receive(const std::uint8_t* wire, std::size_t count);

    void SetId(std::uint8_t idByte, std::uint16_t idWord);
    // Answers reads for any second ID value with its own, as a servo that ignores it would.
    void SetAnswersAnyIdWord(bool on) { answersAnyIdWord_ = on; }
    // Keeps silent for the next n read requests; -1 for ever, 0 answers again.
    void SetSilentRequests(int requests) { silentRequests_ = requests; }
    // How replies are spoiled: none, a wrong checksum, a wrong header with a good checksum, only
    // the first half of the reply, noise in its place, or the reply with more bytes after it.
    enum class Corruption { none, checksum, header, half, garbage, more };
    void SetCorruption(Corruption corruption) { corruption_ = corruption; }

    const Block& Stored() const { return stored_; }
    const Block& Live() const { return live_; }
    void SetStored(const Block& block);
    // The position the servo follows on its channel, from the last frame; -1 before any.
    int Position() const { return position_; }
    int ReadRequests() const { return readRequests_; }

private:
    bool Addressed(const std::uint8_t* data) const;
    std::vector<std::uint8_t> Reply() const;
    void TakeFrame(const std::uint8_t* frame);

    Block stored_;
    Block live_;
    bool answersAnyIdWord_ = false;
    int silentRequests_ = 0;
    Corruption corruption_ = Corruption::none;
    bool defaultArmed_ = false;
    int position_ = -1;
    int readRequests_ = 0;
};

} // namespace sim
