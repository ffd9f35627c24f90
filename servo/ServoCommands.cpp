#include "ServoCommands.h"

#include "device/Dovan.h"
#include "platform/Sleep.h"
#include "servo/ProgramableServo.h"

#include <string>
#include <vector>

namespace {

constexpr int kConnectAttempts = 3;

void TakeReply(ProgramableServo& servo, const ConfigPacket& reply) {
    servo.settings = reply.Data();
    servo.recall = servo.settings;
}

// Connect's read on an open adapter, up to three attempts back to back while the adapter fails;
// the first may be asked to check that the line is the adapter's.
void ReadWithAttempts(ProgramableServo& servo, Dovan* adapter, bool anyId, bool checkLine) {
    for (int failures = 0;;) {
        try {
            // An adapter that failed since it was opened (unplugged, say) is opened again, so
            // that Connect finds it once it is back.
            if (adapter != nullptr) {
                adapter->ReopenAfterFailure();
            }
            TakeReply(servo, servo.ReadSettings(anyId, checkLine && failures == 0));
            return;
        } catch (const Dovan::ForeignLineError&) {
            throw; // another device: no second attempt
        } catch (const Dovan::ConnectionError&) {
            if (++failures >= kConnectAttempts) {
                throw;
            }
        }
    }
}

// Connect among several adapters: each in turn, the one where the servo answered last time first,
// and the first where it answers is kept. A device whose line gives back no echo of the request,
// or another one, is passed over at once; one that cannot be opened is skipped. When none answers,
// OpenError tells each one's reason.
void FindServo(ProgramableServo& servo, Dovan& adapter, const std::vector<std::string>& adapters,
               bool anyId) {
    std::vector<AdapterFailure> failures;
    for (const std::string& name : adapters) {
        try {
            adapter.OpenAdapter(name);
            ReadWithAttempts(servo, &adapter, anyId, true);
            adapter.Prefer(name);
            return;
        } catch (const Dovan::OpenError& e) {
            failures.insert(failures.end(), e.failures.begin(), e.failures.end());
        } catch (const Dovan::ForeignLineError& e) {
            failures.push_back({e.fault, name, {}});
        } catch (const Dovan::ConnectionError&) {
            failures.push_back({AdapterFault::noAnswer, name, {}});
        }
    }
    throw Dovan::OpenError(std::move(failures));
}

} // namespace

void ConnectToServo(ProgramableServo& servo, bool anyId) {
    auto* adapter = dynamic_cast<Dovan*>(&servo.device);
    if (adapter != nullptr) {
        if (const auto adapters = adapter->ListAdapters(); adapters.size() > 1) {
            FindServo(servo, *adapter, adapters, anyId);
            return;
        }
    }
    ReadWithAttempts(servo, adapter, anyId, false);
}

void RestoreDefaultsAndRead(ProgramableServo& servo) {
    servo.RestoreDefaults();
    platform::Sleep(kSettleBeforeExchangeMs);
    TakeReply(servo, servo.ReadSettings(false));
}

void SettleBeforeExchange() {
    platform::Sleep(kSettleBeforeExchangeMs);
}
