#pragma once

#include "navfiles/FileContext.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace korv::files {

// korvantix-files: shows and converts track, waypoint and GPX files.
//
//   korvantix-files show FILE [--json]
//   korvantix-files convert IN... OUT [--name TEXT]
//   options: --lang en|ru (the language of messages), --help
//
// Errors give the program's messages and exit status 1; a usage error exits with 2. A file
// that could not be read is never written: convert reads every input before it writes.
class FilesTool {
public:
    static constexpr int kOk = 0;
    static constexpr int kFailed = 1;
    static constexpr int kBadUsage = 2;

    static int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const FileContext& context);
    static const char* usage();
};

} // namespace korv::files
