#pragma once

#include "dashboard/CounterDisplay.h"
#include "dashboard/ValueFormatter.h"

namespace korv {

// The counters' display with the value formats plugged in: a refresh formats the field's
// value text, and a field whose unit label changed (a date field at midnight) is invalidated
// whole through the pool's hooks. Drawing goes on to the view's display.
class ValueDisplay : public CounterDisplay {
public:
    explicit ValueDisplay(const ValueFormatter& formatter, CounterDisplay* view = nullptr)
        : formatter_(&formatter), view_(view) {}

    void setView(CounterDisplay* view) { view_ = view; }

    void formatValue(Field& field, const GPSInfo& record) override;
    void draw(Field& field) override;

    // What the last formatting asked for besides the text (the graphic to draw).
    const FormatOutcome& lastOutcome() const { return last_; }

private:
    const ValueFormatter* formatter_;
    CounterDisplay* view_;
    FormatOutcome last_;
};

} // namespace korv
