/*
 * Builds a tree of values from a text in one recursive descent and gives checked access to it.
 * parse owns a single offset and passes it by reference to parseValue, which calls itself for
 * array items and for object keys and values. Each helper moves that offset past what it consumed,
 * so after a value it stands just behind it. The tree holds copies, so the input may go away
 * afterwards. The accessors throw on a wrong type or missing key, while the public fields can be
 * read without that check.
 */
#pragma once

// A small strict JSON reader for the tests: enough to check that the decoder writes valid
// JSON and to read gpsd's reports. Throws std::runtime_error on anything that is not JSON.

#include <cctype>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korv::nmea::test {

// Only the field that belongs to type is filled; the others keep their defaults, so reading items
// of a non-array gives an empty vector.
struct Json {
    enum Type { Null, Bool, Number, String, Array, Object };
    Type type = Null;
    bool boolean = false;
    double number = 0.0;
    std::string text;
    std::vector<Json> items;
    std::map<std::string, Json> members;

    // True also for a key whose value is null; false, without throwing, on anything but an object.
    bool has(const std::string& key) const { return type == Object && members.count(key) != 0; }
    // Never inserts, unlike std::map's operator[]. The reference points into this value and lives
    // no longer than it does.
    const Json& operator[](const std::string& key) const {
        auto it = members.find(key);
        if (type != Object || it == members.end())
            throw std::runtime_error("no key '" + key + "'");
        return it->second;
    }
    bool isNull() const { return type == Null; }
    double num() const {
        if (type != Number)
            throw std::runtime_error("not a number");
        return number;
    }
    const std::string& str() const {
        if (type != String)
            throw std::runtime_error("not a string");
        return text;
    }

    static Json parse(const std::string& input) {
        size_t at = 0;
        Json value = parseValue(input, at);
        skipSpace(input, at);
        // One value must fill the whole text: "1 2" stops at offset 2 and is refused.
        if (at != input.size())
            fail(input, at, "text after the value");
        return value;
    }

private:
    // Being noreturn, it lets callers go on without a return or else after a failed check.
    [[noreturn]] static void fail(const std::string& in, size_t at, const char* what) {
        throw std::runtime_error(std::string(what) + " at " + std::to_string(at) + " in " + in);
    }
    static void skipSpace(const std::string& in, size_t& at) {
        // Just the four JSON blanks; std::isspace would also let vertical tab and form feed
        // through.
        while (at < in.size() && (in[at] == ' ' || in[at] == '\t' || in[at] == '\n' ||
                                  in[at] == '\r'))
            ++at;
    }
    // Steps over c when it comes next.
    static bool take(const std::string& in, size_t& at, char c) {
        // A mismatch leaves the offset alone, so callers can try ',' and then the closing bracket
        // at the same place.
        if (at >= in.size() || in[at] != c)
            return false;
        ++at;
        return true;
    }
    static void expect(const std::string& in, size_t& at, const char* word) {
        for (const char* p = word; *p; ++p, ++at)
            if (at >= in.size() || in[at] != *p)
                fail(in, at, "bad literal");
    }
    static Json parseValue(const std::string& in, size_t& at) {
        skipSpace(in, at);
        if (at >= in.size())
            fail(in, at, "value expected");
        Json v;
        const char c = in[at];
        if (c == '{') {
            v.type = Object;
            ++at;
            skipSpace(in, at);
            if (take(in, at, '}'))
                return v;
            for (;;) {
                skipSpace(in, at);
                // Any value is parsed here and its type checked afterwards. After a comma a '}'
                // reaches the number branch and fails, so {"a":1,} is refused.
                Json key = parseValue(in, at);
                if (key.type != String)
                    fail(in, at, "key must be a string");
                skipSpace(in, at);
                if (!take(in, at, ':'))
                    fail(in, at, "':' expected");
                // Checked before the assignment below, which would silently replace the earlier
                // value.
                if (v.members.count(key.text))
                    fail(in, at, "duplicate key");
                v.members[key.text] = parseValue(in, at);
                skipSpace(in, at);
                if (take(in, at, ','))
                    continue;
                if (take(in, at, '}'))
                    return v;
                fail(in, at, "',' or '}' expected");
            }
        }
        if (c == '[') {
            v.type = Array;
            ++at;
            skipSpace(in, at);
            if (take(in, at, ']'))
                return v;
            for (;;) {
                v.items.push_back(parseValue(in, at));
                skipSpace(in, at);
                if (take(in, at, ','))
                    continue;
                if (take(in, at, ']'))
                    return v;
                fail(in, at, "',' or ']' expected");
            }
        }
        if (c == '"') {
            v.type = String;
            ++at;
            while (at < in.size() && in[at] != '"') {
                // Where char is signed, bytes from 0x80 up are negative and would count as control
                // characters without the cast.
                const unsigned char u = static_cast<unsigned char>(in[at]);
                if (u < 0x20)
                    fail(in, at, "raw control character in a string");
                if (in[at] == '\\') {
                    ++at;
                    if (at >= in.size())
                        fail(in, at, "unfinished escape");
                    const char e = in[at];
                    if (e == 'u') {
                        // The offset is on the 'u', so its four digits end at offset + 4, which
                        // must still be inside the text.
                        if (at + 4 >= in.size())
                            fail(in, at, "short \\u escape");
                        const std::string hex = in.substr(at + 1, 4);
                        // strtoul alone would accept a sign, leading blanks or fewer digits.
                        for (char h : hex)
                            if (!std::isxdigit(static_cast<unsigned char>(h)))
                                fail(in, at, "bad \\u escape");
                        const unsigned long code = std::strtoul(hex.c_str(), nullptr, 16);
                        // Kept as one byte: the tests only meet codes below 0x100.
                        v.text += static_cast<char>(code & 0xff);
                        at += 5;
                        continue;
                    }
                    // The two strings run in parallel and must keep the same order: 'n' is at
                    // index 5 in the first, the newline at index 5 in the second.
                    const std::string simple = "\"\\/bfnrt";
                    const std::string meaning = "\"\\/\b\f\n\r\t";
                    const size_t k = simple.find(e);
                    if (k == std::string::npos)
                        fail(in, at, "bad escape");
                    v.text += meaning[k];
                    ++at;
                    continue;
                }
                v.text += in[at++];
            }
            // The loop ends at a closing quote or at the end of the text; only the quote completes
            // the string.
            if (at >= in.size())
                fail(in, at, "unfinished string");
            ++at;
            return v;
        }
        if (c == 't') {
            expect(in, at, "true");
            v.type = Bool;
            v.boolean = true;
            return v;
        }
        if (c == 'f') {
            expect(in, at, "false");
            v.type = Bool;
            return v;
        }
        // v starts out as Null, so consuming the word is enough.
        if (c == 'n') {
            expect(in, at, "null");
            return v;
        }
        // Number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
        const size_t start = at;
        if (in[at] == '-')
            ++at;
        // Moves the shared offset over a run of digits and returns its length, so 0 means a
        // required digit is missing.
        auto digits = [&]() {
            const size_t from = at;
            while (at < in.size() && in[at] >= '0' && in[at] <= '9')
                ++at;
            return at - from;
        };
        // A leading zero stands alone: "01" yields 0 and leaves the 1, which the caller then
        // refuses as unexpected text.
        if (at < in.size() && in[at] == '0')
            ++at;
        else if (digits() == 0)
            fail(in, start, "bad number");
        if (at < in.size() && in[at] == '.') {
            ++at;
            if (digits() == 0)
                fail(in, start, "bad fraction");
        }
        if (at < in.size() && (in[at] == 'e' || in[at] == 'E')) {
            ++at;
            if (at < in.size() && (in[at] == '+' || in[at] == '-'))
                ++at;
            if (digits() == 0)
                fail(in, start, "bad exponent");
        }
        v.type = Number;
        // Only the span matched above is converted, so strtod's own extras such as "inf" or
        // hexadecimal never reach it.
        v.number = std::strtod(in.substr(start, at - start).c_str(), nullptr);
        return v;
    }
};

} // namespace korv::nmea::test
