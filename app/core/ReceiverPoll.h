/*
 * Passes the PollSource calls on to one ReceiverLink and keeps no state of its own, so a caller
 * sees the link's current state at each call.
 */
#pragma once

#include "app/core/PollSource.h"
#include "app/core/ReceiverLink.h"

namespace korv {

// The program's poll: the positioning library through the receiver link.
class ReceiverPoll : public PollSource {
  public:
    explicit ReceiverPoll(ReceiverLink& link) : link_(link) {}

    int32_t poll(int32_t& flags) override { return link_.poll(flags); }
    bool replayLoops() const override { return link_.options().loop != 0; }
    bool attached() const override { return link_.status() != SourceStatus::Nothing; }
    SourceProblem problem() const override { return link_.problem(); }
    bool positionReported() const override { return link_.positionReported(); }

  private:
    // Not owned: the link must outlive this object.
    ReceiverLink& link_;
};

} // namespace korv
