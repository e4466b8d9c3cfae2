#pragma once

// The real receivers' captures of the corpus: every "*.log" of its nmea folder, by name, read
// in place (CorpusFolder.h says where). None when the corpus is absent, so that callers can
// skip with corpusFolder().whyMissing.

#include "CorpusFolder.h"

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

namespace korvtest {

inline std::vector<std::string> captureFiles() {
    std::vector<std::string> files;
    const CorpusFolder corpus = corpusFolder();
    if (corpus.path.empty())
        return files;
    const std::string folder = corpus.path + "/nmea";
    if (DIR* dir = opendir(folder.c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".log") == 0)
                files.push_back(folder + "/" + name);
        }
        closedir(dir);
    }
    std::sort(files.begin(), files.end());
    return files;
}

inline std::string skipReasonForCaptures() {
    const CorpusFolder corpus = corpusFolder();
    return corpus.path.empty() ? corpus.whyMissing : "no *.log captures in " + corpus.path + "/nmea";
}

} // namespace korvtest
