/*
 * These tests run NMEA text through DecodeLoop and check the calls it makes and the record it
 * fills. Each one goes through decode(), which joins an in-memory input, a parser and the loop,
 * and logs the running byte total, flags and JSON state of every callback. The loop feeds the
 * input in chunks and then, if reading succeeded, a fixed-length tail that lets a last sentence
 * without a line end complete. A byte-by-byte run serves as the reference for larger chunks.
 */
#include "tools/nmea/DecodeLoop.h"
#include "tools/nmea/JsonFormatter.h"
#include "tools/nmea/MemoryInput.h"

#include "MiniJson.h"
#include "NmeaText.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <string>
#include <vector>

namespace korv::nmea {
namespace {

using test::Json;
using test::sampleEpoch;
using test::sentence;

struct Call {
    // Running total after the call, tail included, not the size of this chunk.
    uint64_t bytes;
    int32_t flags;
    std::string state; // the whole record as JSON, without bytes and flags
};

struct Decoded {
    bool ok = false;
    std::vector<Call> calls;
    GPSInfo record;
};

// The parser writes into run.record by reference, so the record must outlive it. A failAfter of -1
// means the input does not fail; 100 lets 100 bytes through first.
Decoded decode(const std::string& text, size_t chunk, long long failAfter = -1) {
    Decoded run;
    sentrel::NmeaParser parser(run.record);
    parser.resetForNewSource();
    MemoryInput input(text, failAfter);
    DecodeLoop loop(parser, chunk);
    run.ok = loop.run(input, [&](uint64_t bytes, int32_t flags, const GPSInfo& r) {
        // Bytes and flags are formatted as zero so that states from runs with different chunk
        // sizes can be compared as plain strings.
        run.calls.push_back({bytes, flags, JsonFormatter::format(0, 0, r)});
    });
    return run;
}

std::vector<uint64_t> offsets(const Decoded& run) {
    std::vector<uint64_t> out;
    for (const Call& c : run.calls)
        out.push_back(c.bytes);
    return out;
}

// The first test's literal offsets pin this at 84: ten input bytes plus the tail end at 94.
constexpr uint64_t kTail = 2 * DecodeLoop::kTailPairs;

// Input and tail do not share a call. With chunk 4, ten bytes go as 4, 4 and 2, and the tail
// starts afresh from offset 10; with chunk 50 the 84 tail bytes go as 50 and 34, giving 60 and 94.
TEST(NmeaDecodeLoop, HandsTheParserExactlyOneChunkPerCallThenTheTail) {
    const struct {
        size_t chunk;
        std::vector<uint64_t> expected;
    } cases[] = {
        {4, {4, 8, 10, 14, 18, 22, 26, 30, 34, 38, 42, 46, 50, 54, 58, 62, 66, 70, 74, 78, 82,
             86, 90, 94}},
        {10, {10, 20, 30, 40, 50, 60, 70, 80, 90, 94}},
        {4096, {10, 94}},
        {50, {10, 60, 94}},
    };
    for (const auto& c : cases) {
        const Decoded run = decode("0123456789", c.chunk);
        EXPECT_TRUE(run.ok);
        EXPECT_EQ(offsets(run), c.expected) << "chunk " << c.chunk;
    }
}

TEST(NmeaDecodeLoop, EmptyInputGetsOnlyTheTail) {
    const Decoded run = decode("", 4096);
    EXPECT_TRUE(run.ok);
    EXPECT_EQ(offsets(run), std::vector<uint64_t>{kTail});
}

TEST(NmeaDecodeLoop, AReadFailureStopsAfterParsingWhatArrived) {
    const std::string text = sampleEpoch();
    const Decoded run = decode(text, 4096, 100);
    EXPECT_FALSE(run.ok);
    // The bytes before the failure were handed over; no tail after a failed input.
    EXPECT_EQ(offsets(run), std::vector<uint64_t>{100});
}

TEST(NmeaDecodeLoop, TheTailLetsTheLastSentenceThrough) {
    // No line end at all after the checksum: the sentence is complete only by its checksum.
    std::string rmc = sentence("GPRMC,235959,A,5530.0000,N,03730.0000,E,1.0,90.0,311299,,");
    // Drops the two line-end characters, leaving the checksum digits last.
    rmc.resize(rmc.size() - 2);
    for (size_t chunk : {size_t(1), size_t(5), size_t(4096)}) {
        const Decoded run = decode(rmc, chunk);
        // The flag may come from any call, depending on the chunk size, so the flags are combined.
        // Equality also proves that the tail produced no other sentence.
        int32_t all = 0;
        for (const Call& c : run.calls)
            all |= c.flags;
        EXPECT_EQ(all, SentenceFlags::RMC) << "chunk " << chunk;
        const Json last = Json::parse(run.calls.back().state);
        EXPECT_EQ(last["utc"].str(), "1999-12-31T23:59:59.000Z") << "chunk " << chunk;
        EXPECT_NEAR(last["lat"].num(), 55.5, 1e-9);
        EXPECT_NEAR(last["lon"].num(), 37.5, 1e-9);
    }
}

// Several epochs with a warning fix, a failed sentence and one the parser does not know.
std::string mixedText() {
    // The RMC with status V, the one with hour 24 and minute 60, and the GXRMC should raise no
    // flag. The closing epoch shows that decoding carries on after them.
    return "# header line before the first sentence\n" + sampleEpoch() +
           sentence("GPRMC,125107,V,,,,,,,241011,,,N") +
           sentence("GPGGA,125107,3854.5090,N,07726.4520,W,1,09,2.1,270.0,M,-33.9,M,,") +
           sentence("GPRMC,246060,A,3854.5087,N,07726.4523,W,1.0,2.0,241011,,") +
           sentence("GXRMC,125108,A,3854.5087,N,07726.4523,W,1.0,2.0,241011,,") + sampleEpoch();
}

TEST(NmeaDecodeLoop, OneByteAtATimeReportsEverySentenceOnItsOwn) {
    const Decoded run = decode(mixedText(), 1);
    std::vector<int32_t> accepted;
    for (const Call& c : run.calls) {
        if (c.flags != 0) {
            // std::popcount accepts only unsigned types, hence the cast.
            EXPECT_EQ(std::popcount(static_cast<uint32_t>(c.flags)), 1) << c.bytes;
            accepted.push_back(c.flags);
        }
    }
    const std::vector<int32_t> epoch = {0x10, 0x02, 0x04, 0x08, 0x08, 0x08, 0x01, 0x20};
    std::vector<int32_t> expected = epoch;
    expected.push_back(0x02); // only the GGA of the three sentences in between
    expected.insert(expected.end(), epoch.begin(), epoch.end());
    EXPECT_EQ(accepted, expected);
}

TEST(NmeaDecodeLoop, AnyChunkSizeGivesTheRecordOfOneByteAtATime) {
    const std::string text = mixedText();
    const Decoded byByte = decode(text, 1);
    // One call per byte, tail included, is what makes calls[n - 1] the state after byte n; the
    // lookups below rely on it.
    ASSERT_EQ(byByte.calls.size(), text.size() + kTail);
    // 83, 84 and 85 straddle the tail length: 84 sends it in one call, 83 needs a second call for
    // the last byte.
    for (size_t chunk : {2, 3, 7, 64, 82, 83, 84, 85, 1000, 4096}) {
        const Decoded run = decode(text, chunk);
        uint64_t previous = 0;
        for (const Call& c : run.calls) {
            // After byte b the chunked run holds what the byte-wise run held after byte b, and
            // its flags are those the byte-wise run reported in between.
            const Call& same = byByte.calls[c.bytes - 1];
            ASSERT_EQ(same.bytes, c.bytes);
            EXPECT_EQ(c.state, same.state) << "chunk " << chunk << " at " << c.bytes;
            int32_t between = 0;
            // Index b holds the call that ended at byte b + 1. For chunk 7, the second call covers
            // indexes 7 to 13, which are bytes 8 to 14.
            for (uint64_t b = previous; b < c.bytes; ++b)
                between |= byByte.calls[b].flags;
            EXPECT_EQ(c.flags, between) << "chunk " << chunk << " at " << c.bytes;
            previous = c.bytes;
        }
        EXPECT_EQ(run.calls.back().bytes, text.size() + kTail);
    }
}

TEST(NmeaDecodeLoop, DecodesTheSampleEpochIntoTheRecord) {
    const Decoded run = decode(sampleEpoch(), 4096);
    const GPSInfo& r = run.record;
    EXPECT_EQ(r.status, 'A');
    EXPECT_DOUBLE_EQ(r.speedKnots, 12.5);
    EXPECT_DOUBLE_EQ(r.course, 271.3);
    EXPECT_DOUBLE_EQ(r.altitude, 268.8);
    EXPECT_EQ(r.altitudeUnit, 'M');
    EXPECT_DOUBLE_EQ(r.altitudePgrmz, 882.0);
    EXPECT_EQ(r.satellitesUsed, 10);
    EXPECT_EQ(r.satellitesInView, 10);
    EXPECT_EQ(r.fixMode, 3);
    EXPECT_DOUBLE_EQ(r.pdop, 3.6);
    EXPECT_DOUBLE_EQ(r.vdop, 3.0);
    // Index 9 is the tenth satellite, so it is filled only if the last of the three GSV sentences
    // is stored after the first two.
    EXPECT_EQ(r.satellites[9].prn, 28);
    EXPECT_EQ(r.satellites[9].azimuth, 271);
    // The GLL came last, one second later and slightly moved.
    EXPECT_EQ(r.fixTime, 1319460667);
    const Json state = Json::parse(JsonFormatter::format(0, 0, r));
    EXPECT_NEAR(state["lat"].num(), 38.0 + 54.5090 / 60.0, 1e-9);
    EXPECT_NEAR(state["lon"].num(), -(77.0 + 26.4520 / 60.0), 1e-9);
}

} // namespace
} // namespace korv::nmea
