#pragma once

#include "geo/GeoPoint.h"
#include "waypoints/LatLonEntry.h"
#include "waypoints/NumberEntry.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

namespace korv {

class Track;

// Where a new waypoint starts: the current fix's position, altitude and time.
struct CaptureFix {
    GeoPoint position;
    double altitude = 0.0;
    int32_t time = 0;
};

// The "Edit Waypoint" dialog without its window. It works on one collection in one of three
// modes: a new point at the current fix, a new point at a given position, or the point at an
// index. The texts are those of the dialog's edit boxes; Ok reads them within their bounds.
class WaypointEditor {
public:
    enum class Mode { NewAtFix, NewAtPosition, Edit };
    enum Field { Hour, Minute, Second, Day, Month, Year, FieldCount };
    enum class Outcome { Accepted, StaysOpen };

    static constexpr int kMaxComment = 100;
    static constexpr int kMinAltitude = -600;
    static constexpr int kMaxAltitude = 20000;

    // changed is the waypoints-changed flag of the program, set by every accepted edit.
    WaypointEditor(Track& collection, int32_t& changed);

    void openAtFix(const CaptureFix& fix);
    void openAt(const GeoPoint& position, const CaptureFix& fix);
    // False when there is no point at the index.
    bool openEdit(std::size_t index, const CaptureFix& fix);

    // The comment a new point proposes: the whole number the collection's last name starts
    // with, plus one; "1" when the collection is empty or that number is 0.
    static QString proposedComment(const Track& collection);

    static int low(Field field);
    static int high(Field field);
    // The spin button beside a field: one up or down, from the top of the range to the bottom
    // and back. A text that is no number in range spins from the bottom.
    void spin(Field field, int delta);

    // "Default": no voice note.
    void clearVoice() { voicePath = QString(); }

    // Ok. Invalid entries keep the dialog open with the problem to show.
    Outcome accept();
    const EntryProblem& problem() const { return problem_; }

    Mode mode() const { return mode_; }
    std::size_t index() const { return index_; }

    QString comment;
    QString altitude;
    int symbolIndex = 0; // -1: none selected
    std::array<QString, FieldCount> fields;
    LatLonEntry entry;
    QString voicePath;

private:
    void setTimeFields(int32_t time);
    bool readFields(std::array<int, FieldCount>& values, double& metres);
    bool localTime(const std::array<int, FieldCount>& values, int32_t& time);
    void fail(EntryProblem problem) { problem_ = std::move(problem); }

    Track& collection_;
    int32_t& changed_;
    Mode mode_ = Mode::NewAtFix;
    std::size_t index_ = 0;
    int32_t editTime_ = 0;
    QString originalVoice_;
    EntryProblem problem_;
};

} // namespace korv
