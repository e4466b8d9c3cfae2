/*
 * Splits a command line in one pass: run() takes a character and either ends the word or passes
 * control to the reader for single quotes, double quotes or bare text. The readers add to one
 * shared word, so adjacent pieces join, and a reader that returns false makes the whole split
 * yield nothing. For example, a'b c'"" d gives the two words ab c and d.
 */
#include "setup/ShellWords.h"

namespace korv {

namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\n'; }

bool escapableInDoubleQuotes(QChar c) {
    return c == u'$' || c == u'`' || c == u'"' || c == u'\\' || c == u'\n';
}

// Walks the line once; `at` always points at the next unread character.
class Splitter {
public:
    explicit Splitter(const QString& line) : line_(line) {}

    std::optional<QStringList> run() {
        while (at_ < line_.size()) {
            const QChar c = line_[at_++];
            if (isBlank(c))
                endWord();
            else if (c == u'\'' ? !singleQuoted() : c == u'"' ? !doubleQuoted() : !bare(c))
                return std::nullopt;
        }
        endWord();
        return words_;
    }

private:
    bool singleQuoted() {
        const qsizetype close = line_.indexOf(u'\'', at_);
        if (close < 0)
            return false;
        append(line_.mid(at_, close - at_));
        at_ = close + 1;
        return true;
    }

    bool doubleQuoted() {
        QString piece;
        while (at_ < line_.size()) {
            const QChar c = line_[at_++];
            if (c == u'"') {
                append(piece);
                return true;
            }
            // A backslash before any other character stays in the text, so "a\b" keeps all three
            // characters.
            if (c == u'\\' && at_ < line_.size() && escapableInDoubleQuotes(line_[at_])) {
                const QChar escaped = line_[at_++];
                if (escaped != u'\n') // a backslash before a line end joins the lines
                    piece += escaped;
            } else {
                piece += c;
            }
        }
        return false;
    }

    bool bare(QChar c) {
        if (c != u'\\') {
            append(QString(c));
            return true;
        }
        if (at_ >= line_.size())
            return false;
        const QChar escaped = line_[at_++];
        if (escaped != u'\n')
            append(QString(escaped));
        return true;
    }

    // Sets inWord_ even for an empty piece, so '' still produces a word.
    void append(const QString& piece) {
        word_ += piece;
        inWord_ = true;
    }

    // Adds nothing to words_ for repeated blanks, as inWord_ is already false after the first.
    void endWord() {
        if (inWord_)
            words_.append(word_);
        word_.clear();
        inWord_ = false;
    }

    const QString& line_;
    qsizetype at_ = 0;
    QString word_;
    bool inWord_ = false;
    QStringList words_;
};

} // namespace

std::optional<QStringList> ShellWords::split(const QString& line) { return Splitter(line).run(); }

} // namespace korv
