#pragma once

// Where the real receivers' captures are read from, in place: the folder named by the
// environment variable KORV_CORPUS_DIR when it is set, else the one the build was configured
// with (cmake -DKORV_CORPUS_DIR=...), else "shared/corpus" beside the source tree or beside a
// folder above it (a worktree or a clone inside the project's folder). A corpus is a folder
// with an "nmea" subfolder. When none is found, the reason names every place looked at.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace korvtest {

struct CorpusFolder {
    std::string path;       // empty when none was found
    std::string whyMissing; // for the skip message
};

inline CorpusFolder corpusFolder() {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    if (const char* set = std::getenv("KORV_CORPUS_DIR"); set && *set)
        candidates.emplace_back(set);
    candidates.emplace_back(KORV_CORPUS_DIR);
    std::error_code ec;
    fs::path above = fs::weakly_canonical(fs::path(KORV_SOURCE_DIR), ec);
    for (int depth = 0; depth < 4 && above.has_parent_path() && above != above.parent_path(); ++depth) {
        above = above.parent_path();
        candidates.push_back(above / "shared" / "corpus");
    }
    std::string looked;
    for (const fs::path& candidate : candidates) {
        if (fs::is_directory(candidate / "nmea", ec))
            return {candidate.string(), {}};
        looked += (looked.empty() ? "" : ", ") + (candidate / "nmea").string();
    }
    return {{},
            "no corpus of real receivers' captures: none of " + looked +
                " exists; set KORV_CORPUS_DIR (at run time or for cmake) to the folder holding nmea/*.log"};
}

} // namespace korvtest
