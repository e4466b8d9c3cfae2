#pragma once

#include "map/WayOutRecorder.h"

namespace korv {

class TrackRecorder;
struct RecordingRules;

// The way out as the quit route drives it: the program's track-back recorder, whose rules'
// write flag says whether its kept points go to its file.
class TrackBackRecorder : public WayOutRecorder {
public:
    TrackBackRecorder(TrackRecorder& recorder, RecordingRules& rules) : recorder_(recorder), rules_(rules) {}

    bool open(const QString& path) override;
    void close() override;
    void setWriteFlag(bool on) override;

private:
    TrackRecorder& recorder_;
    RecordingRules& rules_;
};

} // namespace korv
