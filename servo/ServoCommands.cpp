#include "ServoCommands.h"

#include "device/Dovan.h"
#include "platform/Sleep.h"
#include "servo/ProgramableServo.h"

namespace {

constexpr int kConnectAttempts = 3;

void TakeReply(ProgramableServo& servo, const ConfigPacket& reply) {
    servo.settings = reply.Data();
    servo.recall = servo.settings;
}

} // namespace

void ConnectToServo(ProgramableServo& servo, bool anyId) {
    for (int failures = 0;;) {
        try {
            TakeReply(servo, servo.ReadSettings(anyId));
            return;
        } catch (const Dovan::ConnectionError&) {
            if (++failures >= kConnectAttempts) {
                throw;
            }
        }
    }
}

void RestoreDefaultsAndRead(ProgramableServo& servo) {
    servo.RestoreDefaults();
    platform::Sleep(kSettleBeforeExchangeMs);
    TakeReply(servo, servo.ReadSettings(false));
}

void SettleBeforeExchange() {
    platform::Sleep(kSettleBeforeExchangeMs);
}
