#pragma once

#include "navdata/PointCollection.h"
#include "navfiles/FileContext.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace korv {

// The program's own XML waypoint file (.xml): GPX in form, without namespace, with the
// program's time text and two elements GPX lacks:
//
//   <gpx version="2.0.30" creator="...">
//     <email>...</email><url>...</url>
//     <wpt lat="%f" lon="%f">
//       <ele>%f</ele> <time>hh:mm:ss   DD-MM-YYYY</time> <inside_time>...</inside_time>
//       <wav_file_path>...</wav_file_path> <name>...</name> <sym>...</sym>
//     </wpt> ...
//   </gpx>
//
// Times are local calendar time. On reading, a time text in ISO 8601 is taken as that
// instant; a text that is neither gives the current time.
class WaypointXml {
public:
    static QByteArray encode(const PointCollection& points, const LocalCalendar& calendar);
    // The points of several collections in order, as one file.
    static QByteArray encode(const std::vector<const PointCollection*>& lists,
                             const LocalCalendar& calendar);

    // Adds the points read (the collection may refuse invalid ones), each with sourceFile.
    // False when the document is not well formed, carries a document type declaration, or
    // its root is not "gpx"; then nothing is added.
    static bool decode(const QByteArray& content, const std::string& sourceFile,
                       PointCollection& points, const FileContext& context);

    // The time text of one point, as read.
    static int32_t parseTime(std::string_view text, const FileContext& context);
};

} // namespace korv
