#include "app/core/PollingLoop.h"

#include "app/core/LiveDataWatch.h"
#include "dashboard/MeaningId.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

PollingLoop::PollingLoop(PollSource& source, GPSInfo& record, LoopDashboard& dashboard,
                         LoopHooks& hooks, Prompter& prompter)
    : source_(source), record_(record), dashboard_(dashboard), hooks_(hooks), prompter_(prompter) {}

void PollingLoop::onTimer(int32_t timerId) {
    if (timerId == kTickTimer)
        tick();
    else if (timerId == kLongPressTimer)
        expireLongPress();
}

void PollingLoop::tick() {
    dashboard_.tickCounters();
    advanceClock();

    int32_t flags = 0;
    const int32_t result = source_.poll(flags);
    if (watch_)
        watch_->afterPoll(result, flags, kTickSeconds);
    if (result == PollSource::kParsed) {
        dispatch(flags);
        // Also after a poll that accepted no sentence: the log's period runs on poll time.
        hooks_.csvTick(kTickSeconds, source_.positionReported());
    } else if (result == PollSource::kEndOfFile) {
        endOfFile();
    }
}

// The local clock fields change once a second, on every fourth tick.
void PollingLoop::advanceClock() {
    if (clockSeconds_ >= 1.0) {
        dashboard_.updateMeaning(MeaningId::Time);
        dashboard_.updateMeaning(MeaningId::Date);
        dashboard_.updateMeaning(MeaningId::TimeAndDate);
        clockSeconds_ = 0.0;
    }
    clockSeconds_ += kTickSeconds;
}

void PollingLoop::dispatch(int32_t flags) {
    if (flags & SentenceFlags::GLL)
        dashboard_.afterGll();
    if (flags & SentenceFlags::GGA) {
        verticalSpeed_.update(record_);
        dashboard_.afterGga();
    }
    if (flags & SentenceFlags::GSA)
        dashboard_.afterGsa();
    if (flags & SentenceFlags::GSV)
        dashboard_.afterGsv();
    if (flags & SentenceFlags::RMC)
        dashboard_.afterRmc();
    // A fix, not only satellites: the recorders and the route map follow it once per poll.
    if (flags & (SentenceFlags::GLL | SentenceFlags::GGA | SentenceFlags::RMC)) {
        roundEnd_ = record_;
        recordersStep(record_, false);
        hooks_.routeMapStep(record_, false);
    }
}

void PollingLoop::recordersStep(const GPSInfo& fix, bool endMark) {
    if (!fix.position.isValid())
        return;
    if (hooks_.currentTrackLogging())
        hooks_.recordCurrentTrack(fix, endMark);
    hooks_.recordTrackBack(fix, endMark);
    if (hooks_.mapViewOpen())
        hooks_.postToMapView(kMapFollowMessage);
}

// With loop set the library has already started the log again and put the home position in
// the record; the recorders still close what they had of this round, at the fix it ended with,
// and the CSV logs restart their clocks. A round that brought no fix has nothing to close.
void PollingLoop::endOfFile() {
    std::optional<GPSInfo> end = source_.positionReported() ? std::optional<GPSInfo>(record_)
                                                            : roundEnd_;
    roundEnd_.reset();
    if (end)
        recordersStep(*end, true);
    hooks_.csvEnd();
    if (end)
        hooks_.routeMapStep(*end, true);
    if (!source_.replayLoops())
        prompter_.inform(StringCatalogue::text(str::ProgramCaption),
                         StringCatalogue::text(str::EndOfNmeaFile));
}

void PollingLoop::expireLongPress() {
    if (!longPressView_)
        return;
    longPressView_->stopLongPressTimer();
    LongPressState& press = longPressView_->longPress();
    if (press.currentPoint != press.longPressPoint)
        return;
    press.longPressDone = true;
    longPressView_->openFieldMenu(press.longPressField, press.longPressPoint);
    press.pressedIndex = -1;
}

} // namespace korv
