// The four line settings in the handheld's encoding turned into terminal attributes.

#include "positioning/SerialSettings.h"

#include <gtest/gtest.h>

namespace {

using sentrel::SerialSettings;

// Starts with the flags set that applyTo must clear and CREAD unset, so that each change, and each
// flag left alone, can be seen.
termios cookedPort() {
    termios t{};
    t.c_iflag = ICRNL | IXON | ISTRIP | INPCK;
    t.c_oflag = OPOST | ONLCR;
    t.c_cflag = CS7 | PARENB | CSTOPB | CRTSCTS | HUPCL;
    t.c_lflag = ICANON | ECHO | ISIG | IEXTEN;
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    return t;
}

struct LineCase {
    // The values stand in the order baud, byte size, parity, stop bits.
    SerialSettings settings;
    speed_t speed;
    tcflag_t frame; // the bits of CSIZE, PARENB, PARODD, CMSPAR and CSTOPB
};

class SerialSettingsLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(SerialSettingsLineTest, SetsSpeedAndFrame) {
    const LineCase c = GetParam();
    termios t = cookedPort();
    ASSERT_TRUE(c.settings.applyTo(t));
    EXPECT_EQ(cfgetispeed(&t), c.speed);
    EXPECT_EQ(cfgetospeed(&t), c.speed);
    // The port starts as CS7 with parity and two stop bits, so the first row also proves that old
    // frame bits are cleared and not just added to.
    EXPECT_EQ(t.c_cflag & (CSIZE | PARENB | PARODD | CMSPAR | CSTOPB), c.frame);
}

// Parity codes 0 to 4 give none, odd, even, mark and space; mark and space are CMSPAR with and
// without PARODD. Stop bit codes 1 and 2 both set CSTOPB.
INSTANTIATE_TEST_SUITE_P(
    Encodings, SerialSettingsLineTest,
    ::testing::Values(LineCase{{4800, 8, 0, 0}, B4800, CS8},
                      LineCase{{9600, 7, 1, 0}, B9600, CS7 | PARENB | PARODD},
                      LineCase{{38400, 7, 2, 2}, B38400, CS7 | PARENB | CSTOPB},
                      LineCase{{115200, 8, 3, 0}, B115200, CS8 | PARENB | CMSPAR | PARODD},
                      LineCase{{4800, 6, 4, 0}, B4800, CS6 | PARENB | CMSPAR},
                      LineCase{{1200, 5, 0, 1}, B1200, CS5 | CSTOPB}));

TEST(SerialSettingsTest, InputBecomesRawAndTheRestStays) {
    termios t = cookedPort();
    // The extra parentheses keep the commas inside the braces from splitting the macro's argument.
    ASSERT_TRUE((SerialSettings{4800, 8, 0, 0}.applyTo(t)));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(t.c_iflag & (ICRNL | ISTRIP), 0u);
    EXPECT_NE(t.c_iflag & IXON, 0u) << "flow control stays as the port had it";
    EXPECT_NE(t.c_iflag & INPCK, 0u);
    EXPECT_NE(t.c_cflag & CRTSCTS, 0u);
    EXPECT_NE(t.c_cflag & HUPCL, 0u);
    EXPECT_EQ(t.c_oflag, tcflag_t{OPOST | ONLCR});
    // cookedPort() leaves CREAD unset, so applyTo must have switched the receiver on.
    EXPECT_NE(t.c_cflag & CREAD, 0u);
}

TEST(SerialSettingsTest, RefusedValuesLeaveTheAttributesAlone) {
    // One value is wrong in each row: a speed of 0 or one without a termios constant, a byte size
    // outside 5 to 8, parity above 4, stop bits above 2. The checks must therefore come before the
    // first change to the attributes.
    const SerialSettings refused[] = {
        {0, 8, 0, 0},    {4801, 8, 0, 0}, {4800, 4, 0, 0},
        {4800, 9, 0, 0}, {4800, 8, 5, 0}, {4800, 8, 0, 3},
    };
    for (const SerialSettings& s : refused) {
        termios t = cookedPort();
        const termios before = t;
        EXPECT_FALSE(s.applyTo(t))
            << s.baud << " " << int(s.byteSize) << " " << int(s.parity) << " " << int(s.stopBits);
        EXPECT_EQ(t.c_cflag, before.c_cflag);
        EXPECT_EQ(t.c_lflag, before.c_lflag);
    }
}

} // namespace
