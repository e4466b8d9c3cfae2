#pragma once

namespace sentrel {

// The extent of one sentence and the verdict on its checksum.
//
// A sentence's fields end at its first '*' (the checksum), CR, LF or '$', or at the end of the
// text, whichever comes first. None of these can occur inside a field, so a sentence never
// borrows fields from the next line; and because every scan of a sentence stops at the next
// '$', no character of a text is looked at more than a few times however the text is damaged
// (a text without CR or without commas costs the same as a clean one).
class SentenceFrame {
public:
    // Frames the sentence whose identifier starts at body (just after its '$').
    SentenceFrame(const char* body, const char* textEnd);

    const char* begin() const { return begin_; }
    const char* end() const { return end_; }

    // A sentence without "*hh" is accepted as it is. With one, the two hexadecimal digits must
    // equal the exclusive-or of every character between the '$' and the '*'.
    bool checksumAcceptable() const { return acceptable_; }

private:
    const char* begin_;
    const char* end_;
    bool acceptable_ = true;
};

} // namespace sentrel
