/*
 * Checks how packets become wire frames and how received frames become packets. Outbound,
 * packPacket puts six bytes in front of the packet: flags, a big-endian length, the controller and
 * the low half of the command. Inbound, analyzeData expects another layout, flags and then a
 * little-endian 16-bit or 32-bit length before the body, so a frame from packPacket is not input
 * for it. Both carry the same body: a 7-byte header, then the payload.
 */
#include "BaseCode/Network/PacketFactory.h"
#include "tests/BaseCode/Network/FrameBytes.h"

#include <gtest/gtest.h>

#include <bit>

namespace {

std::vector<uint8_t> bytesOf(const ByteBuffer& b) {
    return {b.data(), b.data() + b.size()};
}

// The value starts at 0x90; a 32-bit length adds 0x08 and compression adds 0x20, so both together
// give 0xB8.
TEST(PacketFactory, FlagsByteTable) {
    struct Case {
        bool bigLength, compressed;
        uint8_t flags;
    };
    for (const Case c :
         {Case{false, false, 0x90}, Case{true, false, 0x98}, Case{false, true, 0xB0}, Case{true, true, 0xB8}})
        EXPECT_EQ(PacketFactory::genHeader(c.bigLength, c.compressed), c.flags)
            << c.bigLength << c.compressed;
}

TEST(PacketFactory, TenBytePacketIsSentAsSixteenByteFrame) {
    if constexpr (std::endian::native != std::endian::little) GTEST_SKIP() << "little-endian host expected";
    BasePacket p;
    p.setCommandId(0x12345678);
    p.setControllerId(7);
    p.setHeaderWord(0x0102);
    // packHeader writes the fields set so far as 7 bytes (4 + 1 + 2), so the setters come before
    // it and the payload after; 7 + 3 gives the size of 10.
    p.packHeader();
    const uint8_t payload[] = {0xA1, 0xA2, 0xA3};
    p.putBytes(payload, 3);
    ASSERT_EQ(p.size(), 10u);

    // The length is 10 + 3 = 13, or 0x000D, high byte first. The frame prefix has only the low 16
    // bits of the command, 0x5678; the full value follows in the body.
    const std::vector<uint8_t> expected = {
        0x90, 0x00, 0x0D, 0x07, 0x56, 0x78,       // flags, N+3, controller, command
        0x78, 0x56, 0x34, 0x12, 0x07, 0x02, 0x01, // header, host order
        0xA1, 0xA2, 0xA3};
    EXPECT_EQ(PacketFactory::packPacket(p), expected);
}

TEST(PacketFactory, PacketTooLargeForTheLengthFieldIsNotFramed) {
    BasePacket fits, tooLarge;
    // The two 0xFF bytes checked below are size + 3 = 65535, so the largest packet is 65532 bytes.
    // One more would not fit the 16-bit field, which an empty vector reports.
    fits.resize(PacketFactory::kMaxSentBytes);
    tooLarge.resize(PacketFactory::kMaxSentBytes + 1);
    const auto frame = PacketFactory::packPacket(fits);
    ASSERT_EQ(frame.size(), PacketFactory::kMaxSentBytes + 6);
    EXPECT_EQ(frame[1], 0xFF);
    EXPECT_EQ(frame[2], 0xFF);
    EXPECT_TRUE(PacketFactory::packPacket(tooLarge).empty());
}

TEST(PacketFactory, ReceivedFramesDecode) {
    struct Case {
        const char* name;
        std::vector<uint8_t> frame;
        int32_t command;
        uint8_t controller;
        uint16_t word;
        std::string payload;
    };
    const std::string big(70000, 'q'); // needs the 32-bit length
    const std::string inflatesLarge(200000, 'z');
    // The first frame is written out by hand: length 7 is 0x07 0x00, then come command 0x2A = 42,
    // controller 3 and word 9, low byte first, with no payload.
    const std::vector<Case> cases = {
        {"header only (16-bit length 7)", {0x90, 0x07, 0x00, 0x2A, 0, 0, 0, 0x03, 0x09, 0x00}, 42, 3, 9, ""},
        {"16-bit", frames::frame(frames::body(-5, 200, 0xFFFF, "hello")), -5, 200, 0xFFFF, "hello"},
        {"32-bit", frames::frame(frames::body(77, 1, 2, big), true), 77, 1, 2, big},
        {"compressed", frames::frame(frames::body(8, 9, 10, "abcabcabc"), false, true), 8, 9, 10,
         "abcabcabc"},
        {"compressed past the initial output size",
         frames::frame(frames::body(1, 2, 3, inflatesLarge), true, true), 1, 2, 3, inflatesLarge},
        {"second frame after it ignored",
         frames::concat(
             {frames::frame(frames::body(1, 1, 1, "a")), frames::frame(frames::body(2, 2, 2, "b"))}),
         1, 1, 1, "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto p = PacketFactory::analyzeData(c.frame.data(), c.frame.size());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getCommandId(), c.command);
        EXPECT_EQ(p->getControllerId(), c.controller);
        EXPECT_EQ(p->getHeaderWord(), c.word);
        // size() counts the header too, while the read position already stands behind it, so only
        // the payload remains to be read.
        EXPECT_EQ(p->size(), BasePacket::kHeaderSize + c.payload.size());
        ASSERT_EQ(p->bytesRemaining(), c.payload.size());
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(p->data() + p->getReadPos()), c.payload.size()),
                  c.payload);
    }
}

TEST(PacketFactory, BadFramesAreRejected) {
    const auto good = frames::frame(frames::body(1, 1, 1, "payload"));
    auto truncated = good;
    truncated.pop_back();
    std::vector<uint8_t> garbageZlib = {0xB0, 0x05, 0x00, 1, 2, 3, 4, 5};
    auto cutStream = frames::compress(frames::body(1, 1, 1, std::string(5000, 'x')));
    // A zlib stream ends in a 4-byte checksum; without it the data is all there but the stream
    // never reaches its end.
    cutStream.resize(cutStream.size() - 4);
    const auto cutZlib = frames::raw(0xB0, cutStream);
    // The 7 header bytes come on top of the payload, so this inflates to the limit plus 7, while
    // atLimit below takes them off and lands exactly on it.
    const std::vector<uint8_t> bomb =
        frames::frame(frames::body(1, 1, 1, std::string(PacketFactory::kMaxBodyBytes, 0)), true, true);
    const std::vector<uint8_t> atLimit =
        frames::frame(frames::body(1, 1, 1, std::string(PacketFactory::kMaxBodyBytes - 7, 0)), true, true);
    // One byte over the limit with all the bytes present, so it is the size that is refused and
    // not a missing tail.
    const auto hugeDeclared = frames::raw(0x98, std::vector<uint8_t>(PacketFactory::kMaxBodyBytes + 1, 0));

    struct Case {
        const char* name;
        std::vector<uint8_t> frame;
    };
    const std::vector<Case> rejected = {
        {"empty", {}},
        {"flags only", {0x90}},
        {"16-bit length cut", {0x90, 0x07}},
        {"32-bit length cut", {0x98, 0x07, 0x00, 0x00}},
        {"body cut", truncated},
        {"body shorter than a header", frames::frame({1, 2, 3})},
        {"compressed body shorter than a header", frames::frame({1, 2, 3}, false, true)},
        {"not a zlib stream", garbageZlib},
        {"zlib stream cut", cutZlib},
        {"inflates past 1 MiB", bomb},
        {"declares past 1 MiB", hugeDeclared},
    };
    for (const auto& c : rejected)
        EXPECT_EQ(PacketFactory::analyzeData(c.frame.data(), c.frame.size()), nullptr) << c.name;
    EXPECT_LT(bomb.size(), 5000u) << "the bomb is small on the wire";
    auto p = PacketFactory::analyzeData(atLimit.data(), atLimit.size());
    ASSERT_NE(p, nullptr) << "a body inflating to exactly 1 MiB is accepted";
    EXPECT_EQ(p->size(), PacketFactory::kMaxBodyBytes);
}

TEST(PacketFactory, SentPacketBufferRoundTripsThroughTheReceivedFormat) {
    BasePacket out;
    out.setCommandId(-123456);
    out.setControllerId(0);
    out.setHeaderWord(0xABCD);
    out.packHeader();
    out.putInt(99);
    // The client's own body as the server would send it back in a 16-bit frame.
    const std::vector<uint8_t> echoed = frames::frame(bytesOf(out));
    auto in = PacketFactory::analyzeData(echoed.data(), echoed.size());
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(in->getCommandId(), -123456);
    EXPECT_EQ(in->getControllerId(), 0);
    EXPECT_EQ(in->getHeaderWord(), 0xABCD);
    EXPECT_EQ(in->getInt(), 99u);
}

} // namespace
