#pragma once

#include "setup/ProcessStarter.h"

namespace korv {

// Starts real processes through QProcess; no shell sees the arguments.
class DetachedProcessStarter : public ProcessStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments) override;
};

} // namespace korv
