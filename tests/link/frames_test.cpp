/*
 * Checks the exact bytes each frame builder produces against hex strings, and the block addresses
 * unitAddress gives for a base and a unit index.
 */
#include <gtest/gtest.h>

#include "link/frames.h"

using namespace corvane::link;

static QByteArray hex(const char* h) { return QByteArray::fromHex(h); }

TEST(Frames, ExactBytes) {
    EXPECT_EQ(Link_request(), hex("50AABB4752414D02"));
    EXPECT_EQ(readRequest(0x0000, true), hex("0653000040"));
    // Index 3 of 64-byte units lies (3 − 1) × 64 = 0x80 from base 0; without the acknowledgement
    // the request is four bytes.
    EXPECT_EQ(readRequest(unitAddress(0, 0, 3, 64), false), hex("53008040"));
    quint8 rec[16];
    for (int i = 0; i < 16; ++i) rec[i] = quint8(i);
    EXPECT_EQ(writeFrame(unitAddress(0, 0, 17, 16), rec),
              hex("0658010010") + hex("000102030405060708090A0B0C0D0E0F"));
    rec[0] = 0xFF;
    // With the first record byte set to 0xFF, the builder emits the six-byte form instead of the
    // 21-byte frame.
    EXPECT_EQ(writeFrameOrShort(0x0010, rec), hex("06580010" "01FF"));
    EXPECT_EQ(writeFrameOrShort(0x0010, rec).size(), 6);
}

TEST(Frames, UnitAddressHasNoCarryFromLowIntoHigh) {
    EXPECT_EQ(unitAddress(0x0E, 0x20, 1, 64), 0x0E20);
    EXPECT_EQ(unitAddress(0x0E, 0x20, 2, 64), 0x0E60);
    // 0x20 + 0xE0 overflows the low byte; the high byte is not carried into.
    EXPECT_EQ(unitAddress(0x0E, 0x20, 4, 64), 0x0EE0);
    EXPECT_EQ(unitAddress(0x0E, 0x20, 5, 64), 0x0F20);
    EXPECT_EQ(unitAddress(0x3C, 0x00, 33, 16), 0x3E00);
}
