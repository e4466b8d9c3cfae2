/*
 * Converts point collections to an XML document shaped like GPX and back. Writing streams the
 * points of each collection through writePoint into one byte array. Reading checks the root in
 * decode, lets readPoint fill a point from the attributes and children of its element, and uses
 * parseTime for both time texts. The points read wait in a local vector until the document has
 * been followed to its end without an error, so a broken document leaves the collection untouched.
 */
#include "navfiles/WaypointXml.h"

#include "geo/CFormat.h"
#include "navfiles/CalendarRange.h"
#include "navfiles/DecimalText.h"
#include "navfiles/HandheldPath.h"
#include "navfiles/IsoTime.h"
#include "navfiles/NumberText.h"
#include "navfiles/ProductIdentity.h"
#include "navfiles/XmlText.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>
#include <vector>

namespace korv {

namespace {

// 180 divided by pi: the coordinate values are held in radians and written in degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;

QString timeText(int32_t time, const LocalCalendar& calendar) {
    const CalendarTime t = calendar.toLocal(time);
    // For 9:05:03 on 7 March 2024 this gives "09:05:03   07-03-2024". parseOwnTime depends on the
    // colons, at least one space and the dashes, in that order.
    return QString::fromStdString(CFormat::format("%.2d:%.2d:%.2d   %.2d-%.2d-%.4d", t.hour,
                                                  t.minute, t.second, t.day, t.month, t.year));
}

QString number(double value) {
    std::string t;
    // Six decimals of a degree of latitude are about 11 centimetres on the ground.
    DecimalText::append(t, value, 6);
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

void writePoint(QXmlStreamWriter& w, const RoutePoint& p, const LocalCalendar& calendar) {
    const RoutePointData& d = p.data;
    w.writeStartElement(QStringLiteral("wpt"));
    w.writeAttribute(QStringLiteral("lat"), number(d.position.latitude.value * kDegreesPerRadian));
    w.writeAttribute(QStringLiteral("lon"), number(d.position.longitude.value * kDegreesPerRadian));
    w.writeTextElement(QStringLiteral("ele"), number(d.altitude));
    w.writeTextElement(QStringLiteral("time"), timeText(d.time, calendar));
    w.writeTextElement(QStringLiteral("inside_time"), timeText(d.insideTime, calendar));
    // QXmlStreamWriter escapes markup characters by itself, but characters that XML cannot hold
    // have to be taken out beforehand.
    w.writeTextElement(QStringLiteral("wav_file_path"), XmlText::clean(d.voiceFile));
    w.writeTextElement(QStringLiteral("name"), XmlText::clean(d.name));
    w.writeTextElement(QStringLiteral("sym"), XmlText::clean(d.symbol));
    w.writeEndElement();
}

// The position of text in text from "from" on, or npos.
std::size_t findFrom(std::string_view text, char c, std::size_t from) {
    return from > text.size() ? std::string_view::npos : text.find(c, from);
}

int intBetween(std::string_view text, std::size_t begin, std::size_t end) {
    // Needs begin within the text and not beyond end. parseOwnTime ensures this by finding each
    // mark after the one before it.
    return NumberText::leadingInt(text.substr(begin, end - begin));
}

// "hh:mm:ss   DD-MM-YYYY", found piece by piece as the program has always read it.
bool parseOwnTime(std::string_view text, CalendarTime& fields) {
    const std::size_t colon1 = text.find(':');
    // When a mark is missing, npos + 1 wraps to 0 and the later searches start again from the
    // front. Their results mean nothing then, so no position may be used before the test below has
    // passed.
    const std::size_t colon2 = findFrom(text, ':', colon1 + 1);
    // In "09:05:03   07-03-2024" the colons are at 2 and 5, this space at 8 and the dashes at 13
    // and 16. The day piece runs from 9 to 13 and so still begins with two spaces.
    const std::size_t space = findFrom(text, ' ', colon2 + 1);
    const std::size_t dash1 = findFrom(text, '-', space + 1);
    const std::size_t dash2 = findFrom(text, '-', dash1 + 1);
    if (colon1 == std::string_view::npos || colon2 == std::string_view::npos ||
        space == std::string_view::npos || dash1 == std::string_view::npos ||
        dash2 == std::string_view::npos)
        return false;
    fields = CalendarRange::clampTimeOfDay(intBetween(text, 0, colon1),
                                           intBetween(text, colon1 + 1, colon2),
                                           intBetween(text, colon2 + 1, space));
    CalendarRange::clampDate(fields, intBetween(text, space + 1, dash1),
                             intBetween(text, dash1 + 1, dash2),
                             NumberText::leadingInt(text.substr(dash2 + 1)));
    return true;
}

enum class Field { Other, Altitude, Name, Symbol, Time, InsideTime, VoiceFile };

Field fieldOf(QStringView name) {
    if (name == u"ele")
        return Field::Altitude;
    if (name == u"name")
        return Field::Name;
    if (name == u"sym")
        return Field::Symbol;
    if (name == u"time")
        return Field::Time;
    if (name == u"inside_time")
        return Field::InsideTime;
    if (name == u"wav_file_path")
        return Field::VoiceFile;
    return Field::Other;
}

bool readPoint(QXmlStreamReader& r, RoutePoint& point, const FileContext& context) {
    const QXmlStreamAttributes attributes = r.attributes();
    const bool hasPosition = attributes.hasAttribute(QStringLiteral("lat")) &&
                             attributes.hasAttribute(QStringLiteral("lon"));
    double lat = 0.0;
    double lon = 0.0;
    RoutePointData& d = point.data;
    // If an attribute is missing or is not a number as a whole, the position stays as the new
    // point had it. The point is still returned, and the collection decides whether to take it.
    if (hasPosition &&
        NumberText::wholeDouble(XmlText::utf8(attributes.value(QStringLiteral("lat"))), lat) &&
        NumberText::wholeDouble(XmlText::utf8(attributes.value(QStringLiteral("lon"))), lon))
        d.position.setValidated(lat, lon, false);
    QString buffer;
    // elementText reads up to the child's end tag, so each turn starts between children and the
    // loop stops at the end of the point's own element.
    while (r.readNextStartElement()) {
        // The name is looked at before the text is read: reading on moves the reader's buffer.
        const Field field = fieldOf(r.qualifiedName());
        const std::string text = XmlText::elementText(r, buffer).toString().toStdString();
        // Checked before the text is stored, since an error may have cut it short.
        if (r.hasError())
            return false;
        // An element that occurs twice overwrites the earlier value, and a missing one leaves the
        // point's initial value. A missing time therefore differs from an unreadable one, which
        // becomes the current time.
        switch (field) {
        case Field::Altitude:
            d.altitude = NumberText::leadingDouble(text);
            break;
        case Field::Name:
            d.name = text;
            break;
        case Field::Symbol:
            d.symbol = text;
            break;
        case Field::Time:
            d.time = WaypointXml::parseTime(text, context);
            break;
        case Field::InsideTime:
            d.insideTime = WaypointXml::parseTime(text, context);
            break;
        case Field::VoiceFile:
            d.voiceFile = HandheldPath::toNative(text, context.documentsFolder);
            break;
        case Field::Other:
            break;
        }
    }
    // The loop ends in the same way at the closing tag and on an error; only this test tells them
    // apart.
    return !r.hasError();
}

} // namespace

int32_t WaypointXml::parseTime(std::string_view text, const FileContext& context) {
    if (const std::optional<int64_t> iso = IsoTime::parse(text)) {
        // An ISO instant that does not fit 32 bits is not cut down; the text goes on to the
        // program's own format and, failing that, to the current time.
        if (*iso >= std::numeric_limits<int32_t>::min() && *iso <= std::numeric_limits<int32_t>::max())
            return static_cast<int32_t>(*iso);
    }
    CalendarTime fields;
    if (parseOwnTime(text, fields))
        return CalendarRange::instant(fields, context.calendar);
    return static_cast<int32_t>(context.now());
}

QByteArray WaypointXml::encode(const PointCollection& points, const LocalCalendar& calendar) {
    return encode(std::vector<const PointCollection*>{&points}, calendar);
}

QByteArray WaypointXml::encode(const std::vector<const PointCollection*>& lists,
                               const LocalCalendar& calendar) {
    QByteArray out;
    QXmlStreamWriter w(&out);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("gpx"));
    w.writeAttribute(QStringLiteral("version"), QString::fromLatin1(ProductIdentity::kVersion));
    w.writeAttribute(QStringLiteral("creator"),
                     QString::fromLatin1(ProductIdentity::kWaypointXmlCreator));
    w.writeTextElement(QStringLiteral("email"), QString::fromLatin1(ProductIdentity::kEmail));
    w.writeTextElement(QStringLiteral("url"), QString::fromLatin1(ProductIdentity::kUrl));
    for (const PointCollection* points : lists) {
        for (const RoutePoint& p : points->points())
            writePoint(w, p, calendar);
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}

bool WaypointXml::decode(const QByteArray& content, const std::string& sourceFile,
                         PointCollection& points, const FileContext& context) {
    QXmlStreamReader r(content);
    // The qualified name includes a prefix, so a root with a namespace prefix is refused.
    if (!XmlText::toRoot(r) || r.qualifiedName() != u"gpx")
        return false;
    std::vector<RoutePoint> read;
    while (r.readNextStartElement()) {
        if (r.qualifiedName() != u"wpt") {
            // Skips the element with everything inside it, so only points directly below the root
            // are read.
            r.skipCurrentElement();
            continue;
        }
        RoutePoint point;
        if (!readPoint(r, point, context))
            return false;
        point.data.sourceFile = sourceFile;
        read.push_back(std::move(point));
    }
    // The loop above stops at the root's end tag. Reading on brings out errors behind it, such as
    // a second root element, before any point is added.
    while (!r.atEnd() && !r.hasError())
        r.readNext();
    if (r.hasError())
        return false;
    for (const RoutePoint& p : read)
        points.add(p);
    return true;
}

} // namespace korv
