// The device texts of ports: devices, gpsd and plain NMEA over TCP, and the texts refused.

#include "positioning/GpsdFilter.h"
#include "positioning/ReceiverAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using sentrel::GpsdFilter;
using sentrel::ReceiverAddress;
using Kind = ReceiverAddress::Kind;

// Each row is parsed and then formatted again, so a change to either direction shows up here. For
// a device, the port must come out as 0.
TEST(ReceiverAddressTest, ReadsEveryForm) {
    struct Case {
        const char* text;
        Kind kind;
        // Holds the expected device path for Kind::Device and the expected host for the other two
        // kinds; the check below picks the field to compare by the expected kind.
        const char* hostOrDevice;
        unsigned port;
        const char* shown;
    };
    // The by-id path shows that a colon does not make a text with slashes a network address, and
    // the bare ttyUSB0 that a word without a colon is a device. A gpsd text without a port gets
    // 2947. Brackets around an IPv6 host are dropped in the host field and put back by shown().
    const Case cases[] = {
        {"/dev/ttyUSB0", Kind::Device, "/dev/ttyUSB0", 0, "/dev/ttyUSB0"},
        {"/dev/serial/by-id/usb-u-blox:1", Kind::Device, "/dev/serial/by-id/usb-u-blox:1", 0,
         "/dev/serial/by-id/usb-u-blox:1"},
        {"gpsd", Kind::Gpsd, "localhost", 2947, "gpsd at localhost:2947"},
        {"gpsd:carpc", Kind::Gpsd, "carpc", 2947, "gpsd at carpc:2947"},
        {"gpsd:10.0.0.2:3000", Kind::Gpsd, "10.0.0.2", 3000, "gpsd at 10.0.0.2:3000"},
        {"gpsd:[::1]:2948", Kind::Gpsd, "::1", 2948, "gpsd at [::1]:2948"},
        {"192.168.1.5:10110", Kind::Tcp, "192.168.1.5", 10110, "192.168.1.5:10110"},
        {"phone.local:50000", Kind::Tcp, "phone.local", 50000, "phone.local:50000"},
        {"[fe80::1]:10110", Kind::Tcp, "fe80::1", 10110, "[fe80::1]:10110"},
        {"ttyUSB0", Kind::Device, "ttyUSB0", 0, "ttyUSB0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto address = ReceiverAddress::parse(c.text);
        ASSERT_TRUE(address);
        EXPECT_EQ(address->kind, c.kind);
        EXPECT_EQ(c.kind == Kind::Device ? address->device : address->host, c.hostOrDevice);
        EXPECT_EQ(address->port, c.port);
        EXPECT_EQ(address->shown(), c.shown);
    }
}

TEST(ReceiverAddressTest, RefusesBadPortsAndHosts) {
    // Ports run from 1 to 65535, so 0 and 65536 lie just outside. An IPv6 host needs both
    // brackets, since otherwise its colons cannot be told from the one before the port. "gpsd:" is
    // refused although "gpsd" alone is accepted.
    for (const char* text : {"", "  ", "host:", "host:0", "host:65536", "host:12x", ":10110",
                             "::1:10110", "[::1:10110", "gpsd:", "gpsd:host:", "gpsd:host:-1",
                             "my host:10110"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReceiverAddress::parse(text));
    }
}

std::string filtered(const std::string& stream, size_t piece) {
    // One filter serves the whole stream, because what it has seen of an unfinished line must
    // carry over from one piece to the next.
    GpsdFilter filter;
    std::string out;
    // The piece must be at least 1, or a stream with content would never end the loop.
    for (size_t at = 0; at < stream.size(); at += piece)
        filter.filter(stream.data() + at, std::min(piece, stream.size() - at), out);
    return out;
}

TEST(GpsdFilterTest, KeepsTheReceiversLinesWholeInAnyPieces) {
    const std::string nmea = "$GPRMC,1,A*00\r\n$GNGGA,2*00\r\n";
    // The first sentence is exactly 15 characters with its line end, so the WATCH object falls
    // between two whole sentences. The text line must vanish despite its $, and the last sentence
    // must come out although no line end follows it.
    const std::string stream =
        "{\"class\":\"VERSION\",\"release\":\"3.22\",\"proto_major\":3}\r\n"
        "{\"class\":\"DEVICES\",\"devices\":[{\"path\":\"/dev/pts/3\"}]}\r\n" +
        nmea.substr(0, 15) + "{\"class\":\"WATCH\",\"nmea\":true}\r\n" + nmea.substr(15) +
        "not json, not nmea, with a $ inside\n$GLGSV,3*00";
    const std::string expected = nmea + "$GLGSV,3*00";
    for (size_t piece : {size_t(1), size_t(2), size_t(7), size_t(64), stream.size()}) {
        SCOPED_TRACE(piece);
        EXPECT_EQ(filtered(stream, piece), expected);
    }
}

} // namespace
