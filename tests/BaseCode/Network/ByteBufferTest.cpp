/*
 * Writes values into a byte buffer and reads them back, to pin down its layout, its two positions
 * and its behaviour at the edges. Sequential reads move the read position on by the width asked
 * for, even past the end, whereas positional reads and writes leave it alone and work only inside
 * bytes already written. Failed reads give zero or false, so a caller has to compare positions or
 * sizes to tell a missing value from a real zero.
 */
#include "BaseCode/Network/ByteBuffer.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>

namespace {

TEST(ByteBuffer, ValuesOfEveryWidthReadBackInOrder) {
    ByteBuffer b;
    b.put(uint8_t{0xAB});
    b.putChar('z');
    b.putShort(0xBEEF);
    b.putInt(0xDEADBEEFu);
    b.putLong(0x0123456789ABCDEFull);
    b.putFloat(-1.5f);
    b.putDouble(3.25);
    const uint8_t raw[] = {1, 2, 3};
    b.putBytes(raw, 3);
    // The widths add up to 31 bytes, so nothing is stored between the values, neither padding nor
    // type marks. The reads below must therefore follow the order of the writes.
    EXPECT_EQ(b.size(), 1u + 1 + 2 + 4 + 8 + 4 + 8 + 3);
    EXPECT_EQ(b.getWritePos(), b.size());

    EXPECT_EQ(b.get(), 0xAB);
    EXPECT_EQ(b.getChar(), 'z');
    EXPECT_EQ(b.getShort(), 0xBEEF);
    EXPECT_EQ(b.getInt(), 0xDEADBEEFu);
    EXPECT_EQ(b.getLong(), 0x0123456789ABCDEFull);
    EXPECT_EQ(b.getFloat(), -1.5f);
    EXPECT_EQ(b.getDouble(), 3.25);
    uint8_t back[3] = {};
    EXPECT_TRUE(b.getBytes(back, 3));
    EXPECT_EQ(std::memcmp(back, raw, 3), 0);
    EXPECT_EQ(b.bytesRemaining(), 0u);
}

TEST(ByteBuffer, MultiByteValuesUseHostByteOrder) {
    if constexpr (std::endian::native != std::endian::little) GTEST_SKIP() << "little-endian host expected";
    ByteBuffer b;
    b.putInt(0x01020304u);
    b.putShort(0x0506);
    // The low byte comes first: 0x01020304 is stored as 04 03 02 01, then 0x0506 as 06 05.
    const uint8_t expected[] = {0x04, 0x03, 0x02, 0x01, 0x06, 0x05};
    ASSERT_EQ(b.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(b.data(), expected, sizeof expected), 0);
}

TEST(ByteBuffer, ReadingPastTheEndYieldsZeroAndStillAdvances) {
    ByteBuffer b;
    b.putShort(0x1234);
    b.put(uint8_t{9});
    EXPECT_EQ(b.getInt(), 0u); // 4 bytes wanted, 3 there
    // The position is now 4 in a buffer of 3 bytes, so the remaining count must stop at 0 instead
    // of wrapping below it.
    EXPECT_EQ(b.getReadPos(), 4u);
    EXPECT_EQ(b.bytesRemaining(), 0u);
    EXPECT_EQ(b.get(), 0);
    EXPECT_EQ(b.getDouble(), 0.0);
    EXPECT_EQ(b.getReadPos(), 4u + 1 + 8);

    uint8_t out[4] = {7, 7, 7, 7};
    // Two bytes are left from position 1 and four are wanted: nothing is copied, yet the position
    // still moves to 5.
    b.setReadPos(1);
    EXPECT_FALSE(b.getBytes(out, 4));
    EXPECT_EQ(out[0], 7) << "a short byte-range read leaves the destination untouched";
    EXPECT_EQ(b.getReadPos(), 5u);
}

TEST(ByteBuffer, PositionalAccessOnlyInsideWrittenBytes) {
    ByteBuffer b;
    b.putInt(0);
    // Index first, then value. A write fits when index plus width is at most 4: 2 + 2 does, 3 + 2
    // and 1 + 4 do not, and a refused write does not grow the buffer.
    b.putShort(2, 0xAAAA); // fits: bytes 2..3
    b.putShort(3, 0xBBBB); // would reach byte 4: ignored
    b.putInt(1, 5);        // would reach byte 4: ignored
    EXPECT_EQ(b.size(), 4u);
    EXPECT_EQ(b.get(0), 0);
    EXPECT_EQ(b.get(2), 0xAA);
    EXPECT_EQ(b.get(3), 0xAA);
    EXPECT_EQ(b.getShort(2), 0xAAAA);
    EXPECT_EQ(b.getShort(3), 0) << "positional read past the end";
    EXPECT_EQ(b.getLong(size_t(-1)), 0u) << "an index near the top of the range must not wrap";
    EXPECT_EQ(b.getReadPos(), 0u) << "positional reads do not move";
}

TEST(ByteBuffer, ClearResizeCloneEquals) {
    ByteBuffer b;
    b.putInt(42);
    b.getShort();
    auto copy = b.clone();
    EXPECT_TRUE(copy->equals(b));
    copy->put(0, uint8_t{1});
    EXPECT_FALSE(copy->equals(b)) << "the clone owns its bytes";
    EXPECT_EQ(b.get(0), 42);

    b.clear();
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.getReadPos(), 0u);
    EXPECT_EQ(b.getInt(), 0u) << "cleared bytes are not readable any more";

    b.putShort(0xFFFF);
    b.setReadPos(2);
    // Shrinking below the read position pulls it back to the new end, from 2 to 1.
    b.resize(1);
    EXPECT_EQ(b.size(), 1u);
    EXPECT_EQ(b.getReadPos(), 1u);
    // Growing again must fill with zeros; the 0xFF that stood at index 1 before the shrink may not
    // reappear.
    b.resize(3);
    EXPECT_EQ(b.get(1), 0);
    EXPECT_EQ(b.get(2), 0);
}

TEST(ByteBuffer, ReplaceOnceOrEverywhereFromStart) {
    struct Case {
        size_t start;
        bool firstOnly;
        std::vector<uint8_t> expected;
    };
    const std::vector<uint8_t> input = {5, 1, 5, 5, 2, 5};
    // Indexes before start are left alone: from 1, the first 5 found is at index 2. A start at the
    // size, 6, or far beyond it, 100, changes nothing.
    const Case cases[] = {
        {0, false, {9, 1, 9, 9, 2, 9}}, {0, true, {9, 1, 5, 5, 2, 5}},  {1, true, {5, 1, 9, 5, 2, 5}},
        {3, false, {5, 1, 5, 9, 2, 9}}, {6, false, {5, 1, 5, 5, 2, 5}}, {100, false, {5, 1, 5, 5, 2, 5}},
    };
    for (const auto& c : cases) {
        ByteBuffer b(input.data(), input.size());
        b.replace(5, 9, c.start, c.firstOnly);
        EXPECT_EQ(std::vector<uint8_t>(b.data(), b.data() + b.size()), c.expected)
            << "start " << c.start << " firstOnly " << c.firstOnly;
    }
}

} // namespace
