#include "positioning/LibraryParseTarget.h"

#include "positioning/NmeaParser.h"

namespace sentrel {
namespace {

// The parser offers dropping its pending text once it has the operation; until then its next
// sentence start resynchronises it.
template <typename Parser> void dropPending(Parser& parser) {
    if constexpr (requires { parser.dropPendingText(); }) {
        parser.dropPendingText();
    }
}

} // namespace

int32_t LibraryParseTarget::parse(const char* bytes, size_t length) {
    return libraryParser().parse(bytes, length);
}

void LibraryParseTarget::resetForNewSource() {
    libraryParser().resetForNewSource();
}

void LibraryParseTarget::dropPendingText() {
    dropPending(libraryParser());
}

int32_t LibraryParseTarget::fixInterval() const {
    return libraryRecord().fixInterval;
}

} // namespace sentrel
