/*
 * Writes points as one run of records followed by an optional name, and reads such content back
 * into a collection. Both encode overloads end in the one for several collections, which builds
 * plain bytes first and scrambles the finished text in one pass. decode goes the other way: it
 * unscrambles if needed, insists on a leading CR LF, then hands each record to TrackRecord::parse
 * and goes on from the position that returns.
 */
#include "navfiles/TrackFile.h"

#include "navfiles/RecordText.h"
#include "navfiles/TrackRecord.h"

#include <cstring>

namespace korv {

namespace {

constexpr char kSep = RecordText::kSeparator;

bool startsWithLineEnd(const char* p) {
    return p[0] == '\r' && p[1] == '\n';
}

// The trailer: separators skipped, then the text up to the next separator or the end.
std::string readTrailer(const char* p, const char* end) {
    while (p < end && *p == kSep)
        ++p;
    const char* stop = p;
    while (stop < end && *stop != kSep)
        ++stop;
    return RecordText::decode(std::string_view(p, static_cast<size_t>(stop - p)));
}

const char* findLineStart(const char* from, const char* end) {
    if (from >= end)
        return nullptr;
    return static_cast<const char*>(std::memchr(from, '\r', static_cast<size_t>(end - from)));
}

} // namespace

QByteArray TrackFile::encode(const PointCollection& points, const std::string& name,
                             bool scrambled, const LocalCalendar& calendar) {
    return encode(std::vector<const PointCollection*>{&points}, name, scrambled, calendar);
}

QByteArray TrackFile::encode(const std::vector<const PointCollection*>& lists,
                             const std::string& name, bool scrambled,
                             const LocalCalendar& calendar) {
    std::size_t count = 0;
    for (const PointCollection* points : lists)
        count += points->size();
    std::string out;
    // Only an estimate of 96 bytes a point; longer texts simply make the string grow.
    out.reserve(count * 96 + name.size() + 2);
    for (const PointCollection* points : lists) {
        for (const RoutePoint& p : points->points())
            TrackRecord::append(out, p, calendar, true);
    }
    if (!name.empty()) {
        out.push_back(kSep);
        RecordText::appendEncoded(out, name);
        out.push_back(kSep);
    }
    if (scrambled)
        TrackRecord::scramble(out.data(), out.data() + out.size());
    return QByteArray(out.data(), static_cast<qsizetype>(out.size()));
}

bool TrackFile::decode(QByteArray content, bool scrambled, const std::string& sourceFile,
                       PointCollection& points, std::string* name, const FileContext& context) {
    if (content.size() < 2)
        return false;
    // content is passed by value and data() detaches it, so unscrambling in place leaves the
    // caller's bytes alone.
    char* data = content.data();
    if (scrambled && !startsWithLineEnd(data))
        TrackRecord::unscramble(data, data + content.size());
    if (!startsWithLineEnd(data))
        return false;
    const char* end = data + content.size();
    // A zero byte ends the text early; whatever follows it is ignored.
    if (const void* nul = std::memchr(data, '\0', static_cast<size_t>(content.size())))
        end = static_cast<const char*>(nul);

    const char* lineStart = data;
    const char* afterLast = data;
    bool allParsed = true;
    while (lineStart) {
        RoutePoint point;
        // A lone CR as the last byte leaves no room for the two bytes skipped here, so it counts
        // as a record that does not parse.
        const char* recordEnd = lineStart + 2 <= end
                                    ? TrackRecord::parse(lineStart + 2, end, point, context)
                                    : nullptr;
        if (!recordEnd) {
            allParsed = false;
            break;
        }
        point.data.sourceFile = sourceFile;
        points.add(point);
        afterLast = recordEnd;
        lineStart = findLineStart(recordEnd, end);
    }
    // Without a trailer afterLast equals end, and *name keeps the value the caller gave it.
    if (name && allParsed && afterLast < end)
        *name = readTrailer(afterLast, end);
    return true;
}

} // namespace korv
