#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korv::sim {

struct CalendarTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// A whole second of UTC as seconds since 1970-01-01 00:00:00, with the text forms the
// log and the trajectory file use. The calendar is proleptic Gregorian without leap seconds,
// like the receivers' UTC fields.
class UtcInstant {
  public:
    // The years a two-digit NMEA year can name without doubt: 70..99 and 00..69.
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 2069;

    constexpr explicit UtcInstant(int64_t secondsSince1970 = 0) : seconds_(secondsSince1970) {}

    // "YYYY-MM-DDTHH:MM:SS" with an optional trailing "Z"; no other zone is accepted because
    // the log holds UTC only. Refuses impossible dates and years outside the NMEA range.
    static std::optional<UtcInstant> parseIso(std::string_view text);

    static int64_t daysFromCivil(int year, int month, int day);
    static bool isValidDate(int year, int month, int day);

    int64_t seconds() const { return seconds_; }
    CalendarTime calendar() const;

    std::string iso() const;                     // 2026-06-01T08:00:00Z
    void appendNmeaTime(std::string& out) const; // hhmmss.00
    void appendNmeaDate(std::string& out) const; // ddmmyy

  private:
    int64_t seconds_;
};

} // namespace korv::sim
