#include "navfiles/GpxReader.h"

#include "navfiles/HandheldPath.h"
#include "navfiles/IsoTime.h"
#include "navfiles/NumberText.h"
#include "navfiles/ProductIdentity.h"
#include "navfiles/XmlText.h"

#include <QXmlStreamReader>

#include <limits>

namespace korv {

namespace {

class Reader {
public:
    Reader(const QByteArray& bytes, const std::string& sourceFile, const FileContext& context)
        : r_(bytes), sourceFile_(sourceFile), context_(context),
          ours_(QString::fromLatin1(ProductIdentity::kGpxExtensionNamespace)) {}

    bool read(NavFileContent& out) {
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
        while (!r_.atEnd() && !r_.hasError())
            r_.readNext();
        return !r_.hasError();
    }

private:
    std::string text() {
        return XmlText::utf8(r_.readElementText(QXmlStreamReader::IncludeChildElements));
    }

    int32_t time(const std::string& text) {
        const std::optional<int64_t> t = IsoTime::parse(text);
        if (!t || *t < std::numeric_limits<int32_t>::min() ||
            *t > std::numeric_limits<int32_t>::max())
            return 0;
        return static_cast<int32_t>(*t);
    }

    void readExtensions(RoutePointData& d) {
        while (r_.readNextStartElement()) {
            if (r_.namespaceUri() != ours_) {
                r_.skipCurrentElement();
                continue;
            }
            const QStringView name = r_.name();
            if (name == u"insideTime")
                d.insideTime = time(text());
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
        if (NumberText::wholeDouble(XmlText::utf8(attributes.value(QLatin1String("lat"))), lat) &&
            NumberText::wholeDouble(XmlText::utf8(attributes.value(QLatin1String("lon"))), lon))
            d.position.setValidated(lat, lon, false);
        std::string comment;
        std::string description;
        while (r_.readNextStartElement()) {
            const QStringView name = r_.name();
            if (name == u"ele")
                d.altitude = NumberText::leadingDouble(text());
            else if (name == u"time")
                d.time = time(text());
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
        if (d.name.empty())
            d.name = !comment.empty() ? comment : description;
        d.sourceFile = sourceFile_;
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
                readPointInto(track);
            } else if (!segmentName.isEmpty() && name == segmentName) {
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
    for (const RoutePoint& p : read.waypoints.points())
        content.waypoints.add(p);
    for (Track& t : read.tracks)
        content.tracks.push_back(std::move(t));
    return true;
}

} // namespace korv
