/*
 * Produces a GPX document from waypoints and tracks in one forward pass over Qt's XML writer.
 * Writer::write lays out the document and calls point for waypoints and track points alike, as
 * they differ only in the element's name. Each end call closes the innermost open element, so
 * starts and ends must stay paired when the layout changes.
 */
#include "navfiles/GpxWriter.h"

#include "navfiles/DecimalText.h"
#include "navfiles/IsoTime.h"
#include "navfiles/ProductIdentity.h"
#include "navfiles/XmlText.h"

#include <QXmlStreamWriter>

namespace korv {

namespace {

// Positions are held in radians, while GPX takes degrees.
constexpr double kDegreesPerRadian = 57.29577951308232;
const QString kGpxNamespace = QStringLiteral("http://www.topografix.com/GPX/1/1");

// Drops trailing zeros: 47.5 with nine decimals is written as 47.5, not 47.500000000.
QString decimal(double value, int decimals) {
    const std::string t = DecimalText::trimmed(value, decimals);
    return QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
}

class Writer {
public:
    // The XML writer keeps the address of the byte array and appends to it, so the array must
    // outlive this object.
    Writer(QByteArray& out, const FileContext& context)
        : w_(&out), context_(context),
          ours_(QString::fromLatin1(ProductIdentity::kGpxExtensionNamespace)) {
        w_.setAutoFormatting(true);
        w_.setAutoFormattingIndent(1);
    }

    void write(const NavFileContent& content) {
        w_.writeStartDocument();
        // Both namespaces are declared before the root starts, which puts the declarations on
        // "gpx" itself; its descendants then need none of their own.
        w_.writeDefaultNamespace(kGpxNamespace);
        w_.writeNamespace(ours_, QStringLiteral("korv"));
        w_.writeStartElement(kGpxNamespace, QStringLiteral("gpx"));
        w_.writeAttribute(QStringLiteral("version"), QStringLiteral("1.1"));
        w_.writeAttribute(QStringLiteral("creator"),
                          QStringLiteral("%1 %2").arg(QLatin1String(ProductIdentity::kName),
                                                      QLatin1String(ProductIdentity::kVersion)));
        w_.writeStartElement(kGpxNamespace, QStringLiteral("metadata"));
        // Comes from the context's clock, so a test that fixes the clock gets the same text each
        // time.
        text(QStringLiteral("time"), QString::fromStdString(IsoTime::format(context_.now())));
        w_.writeEndElement();
        for (const RoutePoint& p : content.waypoints.points())
            point(QStringLiteral("wpt"), p);
        for (const Track& t : content.tracks) {
            w_.writeStartElement(kGpxNamespace, QStringLiteral("trk"));
            if (!t.name.empty())
                text(QStringLiteral("name"), XmlText::clean(t.name));
            w_.writeStartElement(kGpxNamespace, QStringLiteral("trkseg"));
            for (const RoutePoint& p : t.points())
                point(QStringLiteral("trkpt"), p);
            w_.writeEndElement();
            w_.writeEndElement();
        }
        w_.writeEndElement();
        w_.writeEndDocument();
    }

private:
    void text(const QString& name, const QString& value) {
        w_.writeTextElement(kGpxNamespace, name, value);
    }

    // GPX 1.1 prescribes the order of a point's children: "ele", "time", "name", "sym" and, last,
    // "extensions". A new element has to go in at its place in the schema.
    void point(const QString& element, const RoutePoint& p) {
        const RoutePointData& d = p.data;
        w_.writeStartElement(kGpxNamespace, element);
        // The ninth decimal of a degree of latitude is about 0.1 mm on the ground.
        w_.writeAttribute(QStringLiteral("lat"),
                          decimal(d.position.latitude.value * kDegreesPerRadian, 9));
        w_.writeAttribute(QStringLiteral("lon"),
                          decimal(d.position.longitude.value * kDegreesPerRadian, 9));
        // Unlike the times, an altitude of 0 is written, as it is a real height.
        text(QStringLiteral("ele"), decimal(d.altitude, 3));
        if (d.time != 0)
            text(QStringLiteral("time"), QString::fromStdString(IsoTime::format(d.time)));
        if (!d.name.empty())
            text(QStringLiteral("name"), XmlText::clean(d.name));
        if (!d.symbol.empty())
            text(QStringLiteral("sym"), XmlText::clean(d.symbol));
        // Without either field the wrapper is left out too, so no empty "extensions" appears.
        if (d.insideTime != 0 || !d.voiceFile.empty()) {
            w_.writeStartElement(kGpxNamespace, QStringLiteral("extensions"));
            // These element names and their namespace must match what GpxReader looks for, or it
            // skips the values.
            if (d.insideTime != 0)
                w_.writeTextElement(ours_, QStringLiteral("insideTime"),
                                    QString::fromStdString(IsoTime::format(d.insideTime)));
            if (!d.voiceFile.empty())
                w_.writeTextElement(ours_, QStringLiteral("voiceFile"),
                                    XmlText::clean(d.voiceFile));
            w_.writeEndElement();
        }
        w_.writeEndElement();
    }

    QXmlStreamWriter w_;
    const FileContext& context_;
    const QString ours_;
};

} // namespace

QByteArray GpxWriter::write(const NavFileContent& content, const FileContext& context) {
    QByteArray out;
    Writer(out, context).write(content);
    return out;
}

} // namespace korv
