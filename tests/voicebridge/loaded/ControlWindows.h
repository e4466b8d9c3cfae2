#pragma once

// The library's widgets as a test sees them from outside: its controls, known only by their
// class name, and the message boxes it opens without waiting for them.

#include <QApplication>
#include <QMessageBox>
#include <QStringList>
#include <QWidget>

namespace korv::test {

inline bool isVoiceControl(const QObject* object) {
    return QLatin1String(object->metaObject()->className()) ==
           QLatin1String("korv::VoiceRecorderWidget");
}

// The control placed directly in parent, or none.
inline QWidget* voiceControlIn(const QWidget* parent) {
    for (QWidget* child : parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (isVoiceControl(child))
            return child;
    return nullptr;
}

inline QStringList messageBoxTexts() {
    QStringList texts;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            texts << box->text();
    return texts;
}

// Closes the boxes and lets them go (they delete themselves when closed).
inline void closeMessageBoxes() {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(top))
            box->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace korv::test
