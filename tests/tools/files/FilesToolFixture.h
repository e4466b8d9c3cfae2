/*
 * Calls the files tool directly and hands back its exit code and both output streams. Tests take
 * their inputs from golden() in the source tree and write to path() in a folder that is deleted
 * with the fixture.
 */
#pragma once

#include "../../navfiles/NavFileTestSupport.h"
#include "tools/InProcessRun.h"
#include "tools/files/FilesTool.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korv::files::test {

// korvantix-files run in the test's process, in Moscow, inside a temporary folder.
class FilesToolFixture : public ::testing::Test {
protected:
    korvtest::ToolResult run(const std::vector<std::string>& args) const {
        const FileContext context = korv::test::moscow();
        return korvtest::runInProcess(
            [&](const std::vector<std::string>& a, std::ostream& out, std::ostream& err) {
                // Adds the fixed context, since runInProcess passes just three arguments.
                return FilesTool::run(a, out, err, context);
            },
            args);
    }
    std::string path(const std::string& name) const {
        return dir.filePath(QString::fromStdString(name)).toStdString();
    }
    std::string golden(const char* name) const {
        return KORV_SOURCE_DIR "/tests/navfiles/golden/" + std::string(name);
    }

    QTemporaryDir dir;
};

} // namespace korv::files::test
