#include "setup/ShellWords.h"

#include <gtest/gtest.h>

namespace korv {
namespace {

// The words sh hands a program for the same line (compared with sh -c 'printf "[%s]" <line>'),
// except that nothing is expanded: $, globs, ~ and backquotes stay as they are.
TEST(ShellWordsTest, SplitsLikeAShell) {
    const struct {
        const char* line;
        QStringList words;
    } cases[] = {
        {"", {}},
        {"  \t ", {}},
        {"/opt/mgr/ceappmgr", {"/opt/mgr/ceappmgr"}},
        {"  a   b\tc\n", {"a", "b", "c"}},
        {"\"/opt/Active Sync/ceappmgr\" /silent", {"/opt/Active Sync/ceappmgr", "/silent"}},
        {"'/opt/my mgr/run' 'it''s'", {"/opt/my mgr/run", "its"}},
        {"'a \"b\" \\c'", {"a \"b\" \\c"}},
        {"\"a \\\"b\\\" \\$HOME \\c \\\\\"", {"a \"b\" $HOME \\c \\"}},
        {"a\\ b c\\\"d \\'e", {"a b", "c\"d", "'e"}},
        {"pre\"mid dle\"'post x'", {"premid dlepost x"}},
        {"\"\" '' x", {"", "", "x"}},
        {"$HOME *.ini ~ `date`", {"$HOME", "*.ini", "~", "`date`"}},
        {"a\\\nb", {"ab"}},
        {"\"a\\\nb\"", {"ab"}},
        {"--lang=ru \"C:\\Program Files\\x.exe\"", {"--lang=ru", "C:\\Program Files\\x.exe"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::optional<QStringList> words = ShellWords::split(QString::fromUtf8(c.line));
        ASSERT_TRUE(words.has_value());
        EXPECT_EQ(*words, c.words);
    }
}

// Where a shell would wait for the rest of the line there is no command at all.
TEST(ShellWordsTest, UnfinishedLinesGiveNothing) {
    for (const char* line : {"\"/opt/mgr", "'/opt/mgr", "a \"b\\\"", "ends in \\", "x 'y\" z"}) {
        SCOPED_TRACE(line);
        EXPECT_FALSE(ShellWords::split(QString::fromUtf8(line)).has_value());
    }
}

} // namespace
} // namespace korv
