/*
 * Feeds byte streams to the assembler in pieces of many sizes and checks that the sink gets whole
 * frames, in order and unchanged. Bytes of an unfinished frame stay pending between calls, so one
 * assembler must see a stream's reads in sequence. A declared length above the limit ends the
 * stream with TooLarge and drops what was pending.
 */
#include "BaseCode/Network/FrameAssembler.h"
#include "BaseCode/Network/PacketFactory.h"
#include "tests/BaseCode/Network/FrameBytes.h"

#include <gtest/gtest.h>

namespace {

using Frames = std::vector<std::vector<uint8_t>>;

// Copies every frame it is handed, so it does not depend on how long the pointer stays good. The
// sink captures this, so the collector must outlive its use.
struct Collector {
    Frames got;
    FrameAssembler::FrameSink sink() {
        return [this](const uint8_t* f, size_t n) { got.emplace_back(f, f + n); };
    }
};

Frames sampleFrames() {
    // Mixes two-byte and four-byte lengths, a compressed body, an empty one and a header without
    // payload, so that cuts fall into every kind of field.
    return {
        frames::frame(frames::body(1, 1, 1, "first")),
        frames::raw(0x90, {}), // empty body: framing does not judge bodies
        frames::frame(frames::body(2, 2, 2, std::string(5000, 'b')), true),
        frames::frame(frames::body(3, 3, 3, std::string(3000, 'c')), false, true),
        frames::frame(frames::body(4, 4, 4)),
    };
}

TEST(FrameAssembler, FramesSplitAndJoinedAnyWayComeOutWhole) {
    const Frames expected = sampleFrames();
    const std::vector<uint8_t> stream = frames::concat(expected);
    // Every read size from 1 byte to the whole stream at once, and a few uneven patterns.
    std::vector<std::vector<size_t>> patterns;
    for (size_t chunk : {size_t(1), size_t(2), size_t(3), size_t(4), size_t(5), size_t(7), size_t(100),
                         size_t(4096), stream.size()})
        patterns.push_back({chunk});
    patterns.push_back({1, 4, 2, 4096, 3, 5000});
    patterns.push_back({6, 1, 1, 1, 9000, 2});
    for (const auto& pattern : patterns) {
        Collector c;
        FrameAssembler a;
        size_t pos = 0, i = 0;
        while (pos < stream.size()) {
            // Walks through the pattern again and again and trims the last read to what is left.
            // With {1, 4, 2, ...} the first read holds just a flags byte.
            const size_t n = std::min(pattern[i++ % pattern.size()], stream.size() - pos);
            ASSERT_EQ(a.append(stream.data() + pos, n, c.sink()), FrameAssembler::Result::Ok);
            pos += n;
        }
        EXPECT_EQ(c.got, expected) << "first read size " << pattern[0];
        EXPECT_EQ(a.pendingBytes(), 0u);
    }
}

TEST(FrameAssembler, PartialFrameIsKeptUntilItCompletes) {
    const auto f = frames::frame(frames::body(9, 9, 9, "xyz"));
    Collector c;
    FrameAssembler a;
    // All but the last byte: nothing may be delivered, and the whole part must be counted as
    // pending.
    ASSERT_EQ(a.append(f.data(), f.size() - 1, c.sink()), FrameAssembler::Result::Ok);
    EXPECT_TRUE(c.got.empty());
    EXPECT_EQ(a.pendingBytes(), f.size() - 1);
    ASSERT_EQ(a.append(f.data() + f.size() - 1, 1, c.sink()), FrameAssembler::Result::Ok);
    ASSERT_EQ(c.got.size(), 1u);
    EXPECT_EQ(c.got[0], f);
    EXPECT_EQ(a.pendingBytes(), 0u);
}

TEST(FrameAssembler, DeclaredLengthAboveTheLimitGivesUpTheStream) {
    const uint32_t limit = PacketFactory::kMaxBodyBytes;
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        FrameAssembler::Result result;
    };
    // The flags 0x98 contain 0x08, so four length bytes follow, lowest first: 0, 0, 0x10, 0 is
    // 0x100000, the limit itself. The 16-bit maximum, 65535, lies below it.
    const std::vector<Case> cases = {
        {"32-bit, one above",
         {0x98, uint8_t(limit + 1), uint8_t((limit + 1) >> 8), uint8_t((limit + 1) >> 16), 0},
         FrameAssembler::Result::TooLarge},
        {"32-bit, all ones", {0x98, 0xFF, 0xFF, 0xFF, 0xFF}, FrameAssembler::Result::TooLarge},
        {"32-bit, exactly the limit", {0x98, 0, 0, 0x10, 0}, FrameAssembler::Result::Ok},
        {"16-bit maximum", {0x90, 0xFF, 0xFF}, FrameAssembler::Result::Ok},
    };
    for (const auto& c : cases) {
        Collector col;
        FrameAssembler a;
        // Behind a complete frame, and split inside the length field.
        auto stream = frames::concat({frames::frame(frames::body(1, 1, 1)), c.bytes});
        // Holding back two bytes leaves each length field incomplete, so no verdict is possible
        // until the second call.
        ASSERT_EQ(a.append(stream.data(), stream.size() - 2, col.sink()), FrameAssembler::Result::Ok)
            << c.name;
        EXPECT_EQ(a.append(stream.data() + stream.size() - 2, 2, col.sink()), c.result) << c.name;
        // The complete frame in front is delivered even when the stream is given up after it.
        EXPECT_EQ(col.got.size(), 1u) << c.name;
        if (c.result == FrameAssembler::Result::TooLarge) {
            EXPECT_EQ(a.pendingBytes(), 0u) << c.name;
        }
    }
}

TEST(FrameAssembler, ManyTinyFramesInOneRead) {
    Frames expected;
    // An empty frame takes 3 bytes, so 1365 of them fill 4095; the lone flags byte added next
    // makes it 4096.
    for (int i = 0; i < 1365; ++i)
        expected.push_back(frames::raw(0x90, {}));
    expected.push_back({0x90});
    const auto stream = frames::concat(expected);
    ASSERT_EQ(stream.size(), 4096u);
    // That lone byte is no frame, so it is not expected from the sink and must remain pending.
    expected.pop_back();
    Collector c;
    FrameAssembler a;
    ASSERT_EQ(a.append(stream.data(), stream.size(), c.sink()), FrameAssembler::Result::Ok);
    EXPECT_EQ(c.got, expected);
    EXPECT_EQ(a.pendingBytes(), 1u);
}

} // namespace
