#pragma once

// What the settings pages' tests share: the application object, a home of their own, the
// receiver library's record in a known state, and the user's ways of choosing a list entry.

#include "app/support/SettingsTestSupport.h"

#include "app/core/ReceiverLink.h"
#include "positioning/NmeaLogWriter.h"
#include "positioning/PtyReceiver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace pagetest {

// The application object, made on first use and destroyed when the tests are over, while
// everything Qt keeps in static storage still exists (the input devices QTest makes must not
// outlive it at exit). Its own name keeps anything saved away from the user's.
class AppEnvironment : public ::testing::Environment {
public:
    static QApplication& app() {
        if (!made_) {
            static int argc = 1;
            static char name[] = "korvantix-pages-test";
            static char* argv[] = {name, nullptr};
            made_ = new QApplication(argc, argv);
            QCoreApplication::setOrganizationName(QStringLiteral("KorvantixTests"));
            QCoreApplication::setApplicationName(QStringLiteral("PagesTest"));
        }
        return *made_;
    }
    void TearDown() override {
        delete made_;
        made_ = nullptr;
    }

private:
    static inline QApplication* made_ = nullptr;
};

inline ::testing::Environment* const kAppEnvironment = ::testing::AddGlobalTestEnvironment(new AppEnvironment);

inline QApplication& app() { return AppEnvironment::app(); }

// Clicks a check box or radio button on its indicator, where a stylus would tap it.
inline void tap(QAbstractButton* button) {
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// A page's control by its object name; a missing one fails the test.
template <class W>
W* child(QWidget& parent, const char* name) {
    W* w = parent.findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
}

// Clicks a page's push button by its object name.
inline void click(QWidget& parent, const char* name) {
    QTest::mouseClick(child<QPushButton>(parent, name), Qt::LeftButton);
}

// Picks a list entry with the keyboard, as a user without a stylus would.
inline void chooseEntry(QComboBox* list, int index) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

// A receiver on a pseudo-terminal that "COMn:" opens.
class PortReceiver {
public:
    explicit PortReceiver(int port) : name_("KORVANTIX_COM" + std::to_string(port)) {
        if (receiver.ok())
            ::setenv(name_.c_str(), receiver.device().c_str(), 1);
    }
    ~PortReceiver() { ::unsetenv(name_.c_str()); }
    PortReceiver(const PortReceiver&) = delete;
    PortReceiver& operator=(const PortReceiver&) = delete;

    // The port now names something that is no receiver.
    void vanish(const std::string& folder) { ::setenv(name_.c_str(), folder.c_str(), 1); }

    korvtest::PtyReceiver receiver;

private:
    std::string name_;
};

// The library detached, its options at a known state, its record blank.
struct LibraryState {
    LibraryState() {
        app();
        link.attachInfo();
        link.detach();
        link.setOptions(ReplayOptions{0, 0, 1.0, 0});
        if (link.info())
            *link.info() = GPSInfo{};
    }
    ~LibraryState() {
        link.detach();
        link.setOptions(ReplayOptions{0, 0, 1.0, 0});
    }
    GPSInfo& record() { return *link.info(); }

    korvtest::TempHome home;
    korv::ReceiverLink link;
};

// Polls until the record holds a valid position; false when it never came.
inline bool pollUntilValid(korv::ReceiverLink& link, int polls = 20) {
    for (int i = 0; i < polls; ++i) {
        int32_t flags = 0;
        link.poll(flags);
        if (link.info() && link.info()->position.isValid() && link.info()->status == 'A')
            return true;
    }
    return false;
}

} // namespace pagetest
