#pragma once

#include <QEvent>

namespace korv {

// A private window message posted to the frame or the dashboard view, by its number.
class ViewMessage : public QEvent {
public:
    // To the frame, from the dashboard's button fields.
    static constexpr int kChangeLayouts = 623;
    static constexpr int kTrackMode = 624;
    static constexpr int kDayNight = 625;
    // To the dashboard view.
    static constexpr int kToggleFullScreen = 0x183;
    static constexpr int kRepaintSwitchIcon = 0x184;
    static constexpr int kFullScreenOn = 0x185;
    static constexpr int kFullScreenOff = 0x186;
    static constexpr int kApplyFullScreen = 0x401;
    // The command that toggles full screen when sent to the view.
    static constexpr int kToggleFullScreenCommand = 24545;

    explicit ViewMessage(int number) : QEvent(type()), number_(number) {}

    int number() const { return number_; }
    static QEvent::Type type() {
        static const auto registered = static_cast<QEvent::Type>(QEvent::registerEventType());
        return registered;
    }

private:
    int number_;
};

} // namespace korv
