/*
 * Parses a GPX document in one forward pass and adds its waypoints and tracks to the caller's
 * content. The methods that read an element start on its start tag and finish at its end tag, so
 * the loop that called them can go on with the next sibling. Results gather in a local content and
 * are merged only after the document has proved well formed. Numbers and times share one ASCII
 * buffer, so a view into it lasts only until the next one is read.
 */
#include "navfiles/GpxReader.h"

#include "navfiles/HandheldPath.h"
#include "navfiles/IsoTime.h"
#include "navfiles/NumberText.h"
#include "navfiles/ProductIdentity.h"
#include "navfiles/XmlText.h"

#include <QXmlStreamReader>

#include <algorithm>
#include <limits>

namespace korv {

namespace {

constexpr qsizetype kAsciiRoom = 64;

// Numbers and times are ASCII; a text longer than the room is no number or time of ours, and
// its cut copy is refused as one just the same.
std::string_view toAscii(QStringView t, char (&out)[kAsciiRoom]) {
    const qsizetype n = std::min(t.size(), kAsciiRoom);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = t[i].unicode();
        // Cutting a wide character to one byte could turn it into a digit: U+0131 would pass for
        // "1". The "?" makes the text fail as a number instead.
        out[i] = c < 0x80 ? static_cast<char>(c) : '?';
    }
    return std::string_view(out, static_cast<std::size_t>(n));
}

class Reader {
public:
    Reader(const QByteArray& bytes, const std::string& sourceFile, const FileContext& context)
        : r_(bytes), sourceFile_(sourceFile), context_(context),
          ours_(QString::fromLatin1(ProductIdentity::kGpxExtensionNamespace)) {}

    bool read(NavFileContent& out) {
        // Only the local name is compared, so the root's namespace does not matter.
        if (!XmlText::toRoot(r_) || r_.name() != u"gpx")
            return false;
        while (r_.readNextStartElement()) {
            const QStringView name = r_.name();
            if (name == u"wpt")
                readPointInto(out.waypoints);
            else if (name == u"rte")
                readTrack(out, u"rtept", QStringView());
            else if (name == u"trk")
                readTrack(out, u"trkpt", u"trkseg");
            else
                r_.skipCurrentElement();
        }
        // The loop above stops at the root's end tag. Reading on to the end of the document finds
        // errors behind it, such as a second root element.
        while (!r_.atEnd() && !r_.hasError())
            r_.readNext();
        return !r_.hasError();
    }

private:
    QStringView elementText() { return XmlText::elementText(r_, text_); }

    std::string text() { return elementText().toString().toStdString(); }

    std::string_view ascii() { return toAscii(elementText(), ascii_); }

    // Gives 0, the value for an unset time, when the text does not parse or the instant does not
    // fit 32 bits.
    int32_t time(std::string_view text) {
        const std::optional<int64_t> t = IsoTime::parse(text);
        if (!t || *t < std::numeric_limits<int32_t>::min() ||
            *t > std::numeric_limits<int32_t>::max())
            return 0;
        return static_cast<int32_t>(*t);
    }

    void readExtensions(RoutePointData& d) {
        while (r_.readNextStartElement()) {
            // Other programs' extensions may use the same local names, so the namespace has to
            // decide first.
            if (r_.namespaceUri() != ours_) {
                r_.skipCurrentElement();
                continue;
            }
            const QStringView name = r_.name();
            if (name == u"insideTime")
                d.insideTime = time(ascii());
            else if (name == u"voiceFile")
                d.voiceFile = HandheldPath::toNative(text(), context_.documentsFolder);
            else
                r_.skipCurrentElement();
        }
    }

    void readPointInto(Track& track) {
        RoutePoint point;
        RoutePointData& d = point.data;
        const QXmlStreamAttributes attributes = r_.attributes();
        double lat = 0.0;
        double lon = 0.0;
        // Both conversions go through the same buffer; this works because latitude is converted
        // before longitude is copied over it.
        if (NumberText::wholeDouble(toAscii(attributes.value(QLatin1String("lat")), ascii_), lat) &&
            NumberText::wholeDouble(toAscii(attributes.value(QLatin1String("lon")), ascii_), lon))
            d.position.setValidated(lat, lon, false);
        std::string comment;
        std::string description;
        while (r_.readNextStartElement()) {
            const QStringView name = r_.name();
            if (name == u"ele")
                d.altitude = NumberText::leadingDouble(ascii());
            else if (name == u"time")
                d.time = time(ascii());
            else if (name == u"name")
                d.name = text();
            else if (name == u"sym")
                d.symbol = text();
            else if (name == u"cmt")
                comment = text();
            else if (name == u"desc")
                description = text();
            else if (name == u"extensions")
                readExtensions(d);
            else
                r_.skipCurrentElement();
        }
        // Settled after the loop, since the children may come in any order; "cmt" goes before
        // "desc".
        if (d.name.empty())
            d.name = !comment.empty() ? comment : description;
        d.sourceFile = sourceFile_;
        // A point whose position was never set is refused here. Its children were read all the
        // same, which keeps the stream in step.
        track.add(point);
    }

    // A route (points directly inside) or a track (points inside its segments).
    void readTrack(NavFileContent& out, QStringView pointName, QStringView segmentName) {
        Track track;
        while (r_.readNextStartElement()) {
            const QStringView name = r_.name();
            if (name == u"name") {
                track.name = text();
            } else if (name == pointName) {
                // For a track this also takes a "trkpt" that lies directly in "trk", outside any
                // segment.
                readPointInto(track);
            } else if (!segmentName.isEmpty() && name == segmentName) {
                // All segments feed the same track, so the breaks between them are not kept.
                while (r_.readNextStartElement()) {
                    if (r_.name() == pointName)
                        readPointInto(track);
                    else
                        r_.skipCurrentElement();
                }
            } else {
                r_.skipCurrentElement();
            }
        }
        track.filePath = sourceFile_;
        out.tracks.push_back(std::move(track));
    }

    QXmlStreamReader r_;
    QString text_;
    char ascii_[kAsciiRoom];
    // The name and the context belong to the caller and must outlive this object, which lives for
    // one call of GpxReader::read.
    const std::string& sourceFile_;
    const FileContext& context_;
    const QString ours_;
};

} // namespace

bool GpxReader::read(const QByteArray& bytes, const std::string& sourceFile,
                     NavFileContent& content, const FileContext& context) {
    NavFileContent read;
    if (!Reader(bytes, sourceFile, context).read(read))
        return false;
    // When the list already holds points, new ones go through Track::add, which also widens its
    // box.
    if (content.waypoints.empty())
        content.waypoints = std::move(read.waypoints);
    else
        for (const RoutePoint& p : read.waypoints.points())
            content.waypoints.add(p);
    for (Track& t : read.tracks)
        content.tracks.push_back(std::move(t));
    return true;
}

} // namespace korv
