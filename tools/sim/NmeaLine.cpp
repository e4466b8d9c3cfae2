/*
 * Appends one sentence at a time to the caller's buffer, which may already hold earlier ones, so
 * start_ marks where this one's '$' stands. The field calls return the line for chaining; finish
 * comes last and once, since it sums what they added and then writes the trailer.
 */
#include "tools/sim/NmeaLine.h"

#include "tools/sim/FixedText.h"

namespace korv::sim {

NmeaLine::NmeaLine(std::string& out, std::string_view address) : out_(out), start_(out.size()) {
    out_.push_back('$');
    out_.append(address);
}

NmeaLine& NmeaLine::field(std::string_view text) {
    out_.push_back(',');
    out_.append(text);
    return *this;
}

NmeaLine& NmeaLine::field(char letter) {
    out_.push_back(',');
    out_.push_back(letter);
    return *this;
}

NmeaLine& NmeaLine::empty(int count) {
    out_.append(static_cast<size_t>(count), ',');
    return *this;
}

NmeaLine& NmeaLine::fixed(double value, int decimals) {
    out_.push_back(',');
    FixedText::appendFixed(out_, value, decimals);
    return *this;
}

NmeaLine& NmeaLine::integer(long long value, int width) {
    out_.push_back(',');
    FixedText::appendInteger(out_, value, width);
    return *this;
}

NmeaLine& NmeaLine::time(const UtcInstant& instant) {
    out_.push_back(',');
    instant.appendNmeaTime(out_);
    return *this;
}

NmeaLine& NmeaLine::date(const UtcInstant& instant) {
    out_.push_back(',');
    instant.appendNmeaDate(out_);
    return *this;
}

void NmeaLine::finish() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The sum leaves out '$' and must be taken before '*' is appended.
    const unsigned sum = checksum(std::string_view(out_).substr(start_ + 1));
    out_.push_back('*');
    // An XOR of bytes stays within 0xFF, so two digits hold it: 0x4A gives '4', then 'A'.
    out_.push_back(kHex[sum >> 4]);
    out_.push_back(kHex[sum & 0xF]);
    out_.append("\r\n");
}

unsigned NmeaLine::checksum(std::string_view body) {
    unsigned sum = 0;
    for (const char c : body)
        sum ^= static_cast<unsigned char>(c);
    return sum;
}

} // namespace korv::sim
