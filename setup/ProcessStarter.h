#pragma once

#include <QString>
#include <QStringList>

namespace korv {

// Starts a program without waiting for it.
class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // True when the program was started.
    virtual bool startDetached(const QString& program, const QStringList& arguments) = 0;
};

} // namespace korv
