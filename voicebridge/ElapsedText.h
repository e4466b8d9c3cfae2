#pragma once

#include <QString>

namespace korv {

// The elapsed recording time as the control shows it: minutes and seconds, "0:07", "12:30".
class ElapsedText {
public:
    static QString format(qint64 milliseconds);
};

} // namespace korv
