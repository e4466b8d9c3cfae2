#pragma once

#include "navdata/PointCollection.h"
#include "navfiles/FileContext.h"

#include <QByteArray>

#include <string>
#include <vector>

namespace korv {

// The whole content of a track (.tr) or waypoint (.lwp) file: its records in order (see
// TrackRecord) and, after the last one, an optional name trailer: separator, name, separator,
// without CR LF. A waypoint file is the same with every byte scrambled.
class TrackFile {
public:
    // Every point with its voice file, then the trailer when the name is not empty.
    static QByteArray encode(const PointCollection& points, const std::string& name,
                             bool scrambled, const LocalCalendar& calendar);
    // The points of several collections in order, as one file.
    static QByteArray encode(const std::vector<const PointCollection*>& lists,
                             const std::string& name, bool scrambled,
                             const LocalCalendar& calendar);

    // Adds the file's records to the collection (which may refuse invalid points), setting
    // each point's sourceFile. False when the content is not a record file at all: shorter
    // than two bytes, or not starting with CR LF. A record that does not parse ends the
    // reading; the records before it stay and the read counts as a success. When scrambled is
    // asked for, a content that starts with a plain CR LF is read as plain. The trailer's name
    // is taken only when every record up to the end parsed.
    static bool decode(QByteArray content, bool scrambled, const std::string& sourceFile,
                       PointCollection& points, std::string* name, const FileContext& context);
};

} // namespace korv
