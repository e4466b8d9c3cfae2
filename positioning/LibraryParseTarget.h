#pragma once

#include "positioning/ParseTarget.h"

namespace sentrel {

// The library's own parser and position record behind the input side.
class LibraryParseTarget final : public ParseTarget {
  public:
    int32_t parse(const char* bytes, size_t length) override;
    void resetForNewSource() override;
    void dropPendingText() override;
    int32_t fixInterval() const override;
};

} // namespace sentrel
