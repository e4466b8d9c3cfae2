// File names as bytes: every byte string comes back as it went in, valid UTF-8 reads as the
// text it is, and what is not UTF-8 never turns into another name.

#include "platform/NativeName.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using korv::NativeName;

TEST(NativeNameTest, EveryNameComesBackByteForByte) {
    const QByteArray names[] = {
        "plain.fl",
        "\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.fl", // "карта" in UTF-8
        "bad\xff.fl",
        "ok\xc3",                     // cut in the middle of a sequence
        "\xc0\xaf",                   // an overlong "/"
        "\xed\xa0\x80",               // a surrogate written as UTF-8
        "\xf4\x90\x80\x80",           // past U+10FFFF
        "\xf0\x9f\x97\xba map.fl",    // a character outside the basic plane
        "\xef\xbf\xbd.fl",            // a real U+FFFD stays one
    };
    for (const QByteArray& name : names) {
        SCOPED_TRACE(name.toHex().toStdString());
        EXPECT_EQ(NativeName::encode(NativeName::decode(name)), name);
    }
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        QByteArray bytes;
        for (int n = 0; n < 12; ++n)
            bytes.append(static_cast<char>(1 + random() % 255));
        ASSERT_EQ(NativeName::encode(NativeName::decode(bytes)), bytes) << bytes.toHex().toStdString();
    }
}

TEST(NativeNameTest, ValidUtf8IsItsOwnTextAndOtherBytesAreNotReplaced) {
    EXPECT_EQ(NativeName::decode(QByteArray("\xd0\xba\xd0\xb0\xd1\x80\xd1\x82\xd0\xb0.fl")),
              QStringLiteral("карта.fl"));
    const QString bad = NativeName::decode(QByteArray("bad\xff.fl"));
    EXPECT_EQ(bad.size(), 7);
    EXPECT_NE(bad, QString::fromUtf8("bad\xef\xbf\xbd.fl"));
    EXPECT_NE(NativeName::encode(bad), QByteArray("bad\xef\xbf\xbd.fl"));
    EXPECT_EQ(NativeName::encode(QStringLiteral("карта.fl")), QStringLiteral("карта.fl").toUtf8());
}

} // namespace
