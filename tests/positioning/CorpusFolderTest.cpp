// Where the tests find the real receivers' captures: KORV_CORPUS_DIR first, then the folder of
// the build, then shared/corpus beside the sources or a folder above them; the reason of a
// skip names each place looked at.

#include "CorpusFolder.h"
#include "positioning/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(CorpusFolderTest, TheEnvironmentComesFirstAndAMissingOneIsNamed) {
    korvtest::TempFolder folder("korv-corpus-folder");
    std::filesystem::create_directories(folder.file("corpus/nmea"));
    ::setenv("KORV_CORPUS_DIR", folder.file("corpus").c_str(), 1);
    EXPECT_EQ(korvtest::corpusFolder().path, folder.file("corpus"));
    EXPECT_TRUE(korvtest::corpusFolder().whyMissing.empty());

    ::setenv("KORV_CORPUS_DIR", folder.file("nowhere").c_str(), 1);
    const korvtest::CorpusFolder found = korvtest::corpusFolder();
    if (found.path.empty()) {
        EXPECT_NE(found.whyMissing.find(folder.file("nowhere/nmea")), std::string::npos) << found.whyMissing;
        EXPECT_NE(found.whyMissing.find("KORV_CORPUS_DIR"), std::string::npos) << found.whyMissing;
    } else {
        EXPECT_NE(found.path, folder.file("nowhere")) << "a folder without captures is passed over";
    }
    ::unsetenv("KORV_CORPUS_DIR");
}

} // namespace
