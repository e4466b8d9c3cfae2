#pragma once

#include <string>

namespace korv::sim {

// Appends numbers in the C locale's form, whatever the process locale says: a point for the
// decimals, no grouping. std::to_chars rounds the exact binary value, the same everywhere.
class FixedText {
  public:
    static void appendFixed(std::string& out, double value, int decimals);
    // Zero-padded to at least width digits.
    static void appendInteger(std::string& out, long long value, int width = 0);
};

} // namespace korv::sim
