#pragma once

#include "app/core/SourceProblem.h"

#include <cstdint>

namespace korv {

// What the timer handler polls once per tick: the receiver link in the program, a script in
// the tests.
class PollSource {
  public:
    static constexpr int32_t kParsed = 0;
    static constexpr int32_t kEndOfFile = 1;

    virtual ~PollSource() = default;

    // One poll: kParsed with the accepted sentences in flags (the fix already filtered),
    // kEndOfFile when a replayed log has ended, any other value when nothing was read.
    virtual int32_t poll(int32_t& flags) = 0;
    // Whether the replay starts again by itself at the end of the log.
    virtual bool replayLoops() const = 0;
    // Whether a port or a replay is attached that may bring positions.
    virtual bool attached() const { return true; }
    // False while the record holds the home position an attach or a new round of a looped
    // replay put there, before the receiver has reported a position.
    virtual bool positionReported() const { return true; }
    // Why nothing is attached, when something went wrong.
    virtual SourceProblem problem() const { return {}; }
};

} // namespace korv
