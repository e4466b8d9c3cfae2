// A receiver that speaks GPS alone decodes exactly as it did before the parser learnt the
// other satellite systems' talkers: the --json output of every GP-only capture of the corpus,
// whole and one byte at a time, is the same to the byte. The table holds the FNV-1a hashes of
// the outputs of the decoder that knew only "GP" sentences; a capture that speaks for another
// system too (skytraq.log, with BeiDou's GSA) is not in it.

#include "CorpusFolder.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// One row of the table. The hashes stand in separate columns because the output depends on how the
// input is cut up: the two values differ in every row, so one cannot stand in for the other.
struct Capture {
    const char* name;
    uint64_t whole;   // --json
    uint64_t byByte;  // --json --chunk 1
};

// A row whose file is absent from the corpus folder is passed over, so a misspelt name here drops
// its capture from the comparison without a failure.
const Capture kCaptures[] = {
    {"GPSmap-76S.log", 0xc8a2c94cdcba2aa4ull, 0x671261ac0b182d00ull},
    {"ais-nmea.log", 0x07e0c198a33f834dull, 0xbb85791b4410fe2aull},
    {"april6_2019.log", 0x8ecdc72b69ad4341ull, 0xc52f4c61672e811full},
    {"bn-9015.log", 0xb06979418c9fc46dull, 0x3ca4ca26ad779f36ull},
    {"bt451.log", 0x4f45ef16af1ed3a3ull, 0x22e02c5c8fb1c8c4ull},
    {"bundg_zeus_9.log", 0x4a381c6a5ee0a247ull, 0x48d612e1cfefb3c2ull},
    {"ch-4701.log", 0x944aa5dd8340d7c8ull, 0x94b7e5840971457full},
    {"eXplorist110.log", 0xef16d11ec3652e32ull, 0xd82cafae7767d526ull},
    {"firefly-II.log", 0xcaf607b45c66d623ull, 0x4ba97528e985968dull},
    {"foretrex-201.log", 0x4fd599208bd8c6abull, 0xb824f956c60c512eull},
    {"garmin-geko201.log", 0x8c5d4f0225929bf7ull, 0xe56d862e92090805ull},
    {"garmin25lp.log", 0xc02aeaebb96133f8ull, 0x38185586102ac283ull},
    {"gp-320fw-2019-03-28.log", 0xf877df420ce4b532ull, 0x2e9fc149d0ea7fd2ull},
    {"gps-360.log", 0x6470bbf239ad7162ull, 0x4aaffac3fe990b02ull},
    {"gr601-w.log", 0xff4d45fcc5ccaa04ull, 0x2133116192b5b883ull},
    {"holux-gm-210.log", 0x616870c6e7ec8bf1ull, 0x4c37f7c18490d6c5ull},
    {"magellan-ec10.log", 0x1b798b380fa9a5e3ull, 0xa8e142a985231472ull},
    {"meinberg-gps164.log", 0xc27330f23ad961e3ull, 0x3c76e84b52d09e3bull},
    {"mt3339.log", 0xd0ccdc14ec6cdd5full, 0x2a980fcbbc099d5dull},
    {"mtk-3329.log", 0xef860391eb638074ull, 0x87fee9b922f88409ull},
    {"navika-100-fix.log", 0x9a338dc5bc14968cull, 0x07a219bf9b605a99ull},
    {"nl402u.log", 0xdfa8a3a1d46d5829ull, 0x1fe451e5d6e6d07bull},
    {"nokia-ld-4w.log", 0xe33b94818319a715ull, 0xdc91124f900c9435ull},
    {"pharos-360.log", 0xc1f3f67ac13ead4dull, 0xc0e696ca1898ef50ull},
    {"quectel-L70.log", 0xa7ca359067ee8b13ull, 0x62f9600682671eb4ull},
    {"rgm3800.log", 0xeae1f7af8beff1c7ull, 0x0d59c526cd515fe6ull},
    {"saab-r4.log", 0x14a5f70fa5ba00caull, 0x7e4188b424e44e71ull},
    {"skytraq-fix.log", 0xb897b14d145c41a9ull, 0x36fc94ab3485f327ull},
    {"tn200-all.log", 0xc5d0334fd3230862ull, 0x561dec2c1669ed38ull},
    {"tomtom-mkII.log", 0xd0c9f010a88a6ffdull, 0x907d3c8dca8cfb49ull},
    {"tr737A+.log", 0x6d62a62acbbd9e5dull, 0x7c3c23cedf5730b3ull},
    {"ublox-lea-4h.log", 0xbae39ee8df924d86ull, 0x67a494996452476full},
    {"ublox-lea-5h.log", 0x96bd89a9a292262full, 0x6c8e2d88fbe78eb5ull},
    {"venus634lp.log", 0x993c6daffc1068f0ull, 0x238880a66a52038full},
};

// 64-bit FNV-1a. Empty input returns the starting value 0xcbf29ce484222325, which no row holds, so
// a decode() that yields nothing shows up as a mismatch.
uint64_t fnv1a(const std::string& bytes) {
    uint64_t hash = 0xcbf29ce484222325ull;
    // The bytes must be unsigned: a signed char of 0x80 would widen to 0xffffffffffffff80 and flip
    // the upper bits of the hash as well.
    for (unsigned char c : bytes) {
        // XOR comes before the multiplication; the other order is plain FNV-1 and matches none of
        // the stored hashes. The product wraps modulo 2^64, which is well defined for uint64_t.
        hash ^= c;
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string decode(const fs::path& log, const std::string& options) {
    // The shell splits the unquoted options, so "--chunk 1" arrives as two arguments and "" as
    // none, while the quotes keep a path with spaces in one piece.
    const std::string command =
        std::string(KORV_BIN_DIR) + "/korvantix-nmea --json " + options + " '" + log.string() + "'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return {};
    std::string out;
    char buffer[65536];
    // Appending by count keeps NUL bytes and a short last block. Reading to the end before
    // pclose() lets the tool finish writing.
    while (size_t got = std::fread(buffer, 1, sizeof buffer, pipe))
        out.append(buffer, got);
    const int status = ::pclose(pipe);
    // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that returns
    // a value. The exit code means something only after WIFEXITED.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
    return out;
}

TEST(NmeaGpsOnlyOutputTest, GpsOnlyCapturesDecodeToTheSameBytesAsBefore) {
    const korvtest::CorpusFolder corpus = korvtest::corpusFolder();
    if (corpus.path.empty())
        GTEST_SKIP() << corpus.whyMissing;
    const fs::path folder = fs::path(corpus.path) / "nmea";
    int compared = 0;
    for (const Capture& capture : kCaptures) {
        const fs::path log = folder / capture.name;
        if (!fs::exists(log))
            continue;
        SCOPED_TRACE(capture.name);
        EXPECT_EQ(fnv1a(decode(log, "")), capture.whole) << "--json output changed";
        EXPECT_EQ(fnv1a(decode(log, "--chunk 1")), capture.byByte)
            << "--json --chunk 1 output changed";
        ++compared;
    }
    // With no capture found, the run is reported as skipped; otherwise a test that compared
    // nothing would count as passed.
    if (compared == 0)
        GTEST_SKIP() << "none of the GP-only captures is in " << folder;
}

} // namespace
