/*
 * Pins the byte layout of ServoSettings: each named field's offset from 0 to 14, the id word
 * stored high byte first, neutralOffset as a signed byte, and equality over all 15 bytes.
 */
#include "servo/ServoSettings.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

TEST(ServoSettings, FieldsSitAtTheirBytes) {
    EXPECT_EQ(offsetof(ServoSettings, channel), 0u);
    EXPECT_EQ(offsetof(ServoSettings, idByte), 1u);
    EXPECT_EQ(offsetof(ServoSettings, idWord), 2u);
    EXPECT_EQ(offsetof(ServoSettings, deadBand), 4u);
    EXPECT_EQ(offsetof(ServoSettings, boost), 5u);
    EXPECT_EQ(offsetof(ServoSettings, damperFactor), 6u);
    EXPECT_EQ(offsetof(ServoSettings, stretcherGain), 7u);
    EXPECT_EQ(offsetof(ServoSettings, travelRight), 8u);
    EXPECT_EQ(offsetof(ServoSettings, travelLeft), 9u);
    EXPECT_EQ(offsetof(ServoSettings, neutralOffset), 10u);
    EXPECT_EQ(offsetof(ServoSettings, speed), 11u);
    EXPECT_EQ(offsetof(ServoSettings, byte12), 12u);
    EXPECT_EQ(offsetof(ServoSettings, flags), 13u);
    EXPECT_EQ(offsetof(ServoSettings, command), 14u);
}

TEST(ServoSettings, IdWordIsStoredHighByteFirst) {
    ServoSettings s;
    // 4660 is 0x1234, so byte 2 holds 0x12 and byte 3 holds 0x34, and IdWord reads 4660 back.
    s.SetIdWord(4660);
    EXPECT_EQ(s.Bytes()[2], 0x12);
    EXPECT_EQ(s.Bytes()[3], 0x34);
    EXPECT_EQ(s.IdWord(), 4660);
}

TEST(ServoSettings, NeutralOffsetIsTwosComplement) {
    ServoSettings s;
    // -120 is stored as 256 - 120 = 136 = 0x88, and a raw 0xFF reads back as -1.
    s.neutralOffset = -120;
    EXPECT_EQ(s.Bytes()[10], 0x88);
    s.neutralOffset = 120;
    EXPECT_EQ(s.Bytes()[10], 0x78);
    s.Bytes()[10] = 0xFF;
    EXPECT_EQ(s.neutralOffset, -1);
}

TEST(ServoSettings, EveryByteTakesPartInEquality) {
    const ServoSettings base;
    // Each of the 15 bytes is set to 1 in turn on an otherwise default record, so a single
    // differing byte must make equality fail.
    for (int i = 0; i < 15; ++i) {
        ServoSettings other;
        other.Bytes()[i] = 1;
        EXPECT_FALSE(other == base) << "byte " << i;
    }
}

} // namespace
