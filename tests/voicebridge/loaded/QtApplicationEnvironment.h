#pragma once

// One QApplication for the whole test program, made after the test has set the environment it
// needs and destroyed before the program's exit handlers run (Qt's own statics are gone by then).

#include <QApplication>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korv::test {

class QtApplicationEnvironment : public ::testing::Environment {
public:
    explicit QtApplicationEnvironment(std::function<void()> before = {})
        : before_(std::move(before)) {}

    void SetUp() override {
        if (before_)
            before_();
        app_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        // What the library left to the event loop (its audio objects are deleted that way) goes
        // now: the loop does not run again, and Qt does not delete them at its own end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app_.reset();
    }

private:
    std::function<void()> before_;
    int argc_ = 1;
    char name_[16] = "korvantix-test";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> app_;
};

// A sound server address where none answers: what a test uses so that a recording can never
// reach the user's sound setup.
inline constexpr const char* NoSoundServer = "unix:/nonexistent/korvantix-test-no-server";

// The application of a test program whose documents folder is home and which reaches no sound
// server: the library makes its controls, and recording only says that there is no input device.
inline QtApplicationEnvironment* applicationWithoutSound(const QString& home) {
    return new QtApplicationEnvironment([home] {
        qputenv("HOME", home.toUtf8());
        qputenv("PULSE_SERVER", NoSoundServer);
    });
}

} // namespace korv::test
