#pragma once

#include <clocale>
#include <cstdio>
#include <string>

// Switches the process to a locale that writes decimal commas, and back to "C" afterwards.
// Such locales are not present on every machine; ok() tells whether one was found.
class DecimalCommaLocale {
public:
    DecimalCommaLocale() {
        for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "de_DE.utf8",
                                 "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_ALL, name) != nullptr && commaInEffect()) {
                name_ = name;
                return;
            }
        }
        std::setlocale(LC_ALL, "C");
    }
    ~DecimalCommaLocale() { std::setlocale(LC_ALL, "C"); }
    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }

    // What the plain C library writes for 1.5 under the current locale.
    static std::string plainPrintf() {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
        return buffer;
    }

private:
    static bool commaInEffect() { return plainPrintf() == "1,5"; }

    std::string name_;
};

#define KORV_REQUIRE_DECIMAL_COMMA(guard)                                                      \
    if (!(guard).ok())                                                                         \
    GTEST_SKIP() << "no decimal-comma locale installed (Debian package locales-all provides "  \
                    "ru_RU.UTF-8 and de_DE.UTF-8)"
