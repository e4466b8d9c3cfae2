/*
 * Decides by a line's first byte whether to keep it, and carries that decision and the line-start
 * flag from call to call, so a line split between two reads is kept or dropped whole.
 */
#include "positioning/GpsdFilter.h"

#include <cstring>

namespace sentrel {

void GpsdFilter::filter(const char* bytes, size_t length, std::string& out) {
    const char* p = bytes;
    const char* end = bytes + length;
    while (p < end) {
        if (lineStart_) {
            keeping_ = *p == '$';
            lineStart_ = false;
        }
        const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* lineEnd = found ? static_cast<const char*>(found) + 1 : end;
        if (keeping_)
            out.append(p, static_cast<size_t>(lineEnd - p));
        if (found)
            lineStart_ = true;
        p = lineEnd;
    }
}

} // namespace sentrel
