#pragma once

#include "navfiles/FileContext.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <numbers>
#include <string>

namespace korv::test {

// Moscow keeps UTC+3 all year since 2014; New York changes to summer time on the second
// Sunday of March.
inline FileContext contextIn(const char* zone) {
    FileContext context;
    context.calendar = LocalCalendar(QTimeZone(QByteArray(zone)));
    context.documentsFolder = "/home/user/Documents/";
    context.now = [] { return int64_t(1735689600); }; // 2025-01-01 00:00:00 UTC
    return context;
}

inline FileContext moscow() {
    return contextIn("Europe/Moscow");
}

inline QByteArray goldenBytes(const char* name) {
    QFile f(QStringLiteral(KORV_SOURCE_DIR "/tests/navfiles/golden/") + QString::fromUtf8(name));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline double degrees(double radians) {
    return radians * 180.0 / std::numbers::pi;
}

inline std::string bytesOf(const QByteArray& b) {
    return std::string(b.constData(), static_cast<size_t>(b.size()));
}

} // namespace korv::test
