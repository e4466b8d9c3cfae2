#pragma once

#include "navfiles/LocalCalendar.h"

#include <cstdint>
#include <functional>
#include <string>

namespace korv {

// What reading and writing the navigation files needs from the world around them: the local
// time zone, the documents folder (where the handheld's "\My Documents\" now is) and the
// clock. The program takes the system's; tests fix each.
struct FileContext {
    LocalCalendar calendar{QTimeZone::utc()};
    std::string documentsFolder = "/"; // UTF-8, ends with '/'
    std::function<int64_t()> now = [] { return int64_t(0); };

    static FileContext system();
};

} // namespace korv
