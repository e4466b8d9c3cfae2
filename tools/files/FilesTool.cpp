/*
 * Runs the show and convert commands. The arguments are parsed into Options, the inputs are
 * decoded into one NavFileContent, and that is either listed on out or encoded into the last named
 * file. The path of a file decides its kind, for reading and for writing. A file failure is
 * reported on err where it happens, and the callers only pass the status on. The arguments are
 * checked in full before a file is opened.
 */
#include "tools/files/FilesTool.h"

#include "navfiles/NavFileCodec.h"
#include "navfiles/NavFileKind.h"
#include "navfiles/NavFileStore.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "tools/files/PointListing.h"

#include <ostream>

namespace korv::files {

namespace {

struct Options {
    std::string command;
    std::vector<std::string> files;
    bool json = false;
    bool help = false;
    bool hasName = false;
    std::string name;
};

// Options may stand before, between or after the plain words; the first plain word is the command
// and the rest are files, so "--json show a.gpx" gives the command show and one file. On false,
// error holds the reason.
bool parse(const std::vector<std::string>& args, Options& o, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--name" || a == "--lang") {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Taking the value moves i past it, so a value that begins with a dash, as in "--name
            // -x", is not read as an option.
            const std::string& value = args[++i];
            if (a == "--name") {
                o.hasName = true;
                o.name = value;
            } else if (value == "ru" || value == "en") {
                StringCatalogue::setLanguage(value == "ru" ? 1 : 0);
            } else {
                error = "--lang takes en or ru";
                return false;
            }
        } else if (a.size() > 1 && a[0] == '-' && a != "-") {
            // A lone "-" is one character long, so it does not come here and counts as a plain
            // word.
            error = "unknown option " + a;
            return false;
        } else if (o.command.empty()) {
            o.command = a;
        } else {
            o.files.push_back(a);
        }
    }
    // Help is accepted before the command and the file count are checked, so --help works alone;
    // an unknown option or a missing value has already failed above.
    if (o.help)
        return true;
    if (o.command == "show" && o.files.size() == 1 && !o.hasName)
        return true;
    // Two files are the least that make sense, one input and the output: "convert a.tr b.tr c.gpx"
    // reads two files and writes c.gpx.
    if (o.command == "convert" && o.files.size() >= 2 && !o.json)
        return true;
    // A command other than show and convert also ends here, with the same words as a known one
    // given the wrong files or options.
    error = o.command.empty() ? "no command" : "wrong arguments for " + o.command;
    return false;
}

// Puts the path in the place marker of the catalogue text; the conversions in both directions are
// UTF-8.
std::string message(int id, const std::string& path) {
    return StringCatalogue::text(id).arg(QString::fromStdString(path)).toStdString();
}

// Reads one file by its kind; on failure says why on err.
bool readFile(const std::string& path, NavFileContent& content, std::ostream& err,
              const FileContext& context) {
    QByteArray bytes;
    const NavFileStore::ReadStatus status = NavFileStore::read(path, bytes);
    if (status != NavFileStore::ReadStatus::Read) {
        err << "korvantix-files: " << message(NavFileStore::messageFor(status), path) << "\n";
        return false;
    }
    if (!NavFileCodec::decode(NavFileKinds::of(path), bytes, path, content, context)) {
        err << "korvantix-files: " << message(str::NavFileNotCorrect, path) << "\n";
        return false;
    }
    return true;
}

// The first track decides whenever there is one, even if its name is empty; the waypoints' name is
// used only without tracks.
std::string nameOf(const NavFileContent& content) {
    if (!content.tracks.empty())
        return content.tracks.front().name;
    return content.waypoints.name;
}

int show(const Options& o, std::ostream& out, std::ostream& err, const FileContext& context) {
    NavFileContent content;
    const std::string& path = o.files.front();
    if (!readFile(path, content, err, context))
        return FilesTool::kFailed;
    const PointListing::Heading heading{path, NavFileKinds::name(NavFileKinds::of(path)),
                                        nameOf(content)};
    if (o.json)
        PointListing::writeJson(heading, content, out);
    else
        PointListing::writeText(heading, content, out);
    return FilesTool::kOk;
}

// With a name, GPX output gets every track joined into one track of that name.
void nameTracks(NavFileContent& content, const std::string& name) {
    if (content.tracks.empty())
        return;
    // The first track is moved out and becomes the joined one, and the points of the others follow
    // in track order. The list is cleared only after the loop, which still reads the other tracks
    // from it.
    Track joined = std::move(content.tracks.front());
    for (std::size_t i = 1; i < content.tracks.size(); ++i) {
        for (const RoutePoint& p : content.tracks[i].points())
            joined.add(p);
    }
    joined.name = name;
    content.tracks.clear();
    content.tracks.push_back(std::move(joined));
}

int convert(const Options& o, std::ostream& err, const FileContext& context) {
    const std::string& output = o.files.back();
    NavFileContent content;
    // The bound leaves out the last file, which is the output. Every input is decoded into the
    // same content, and the first failure returns before the write.
    for (std::size_t i = 0; i + 1 < o.files.size(); ++i) {
        if (!readFile(o.files[i], content, err, context))
            return FilesTool::kFailed;
    }
    const NavFileKind kind = NavFileKinds::of(output);
    if (o.hasName && kind == NavFileKind::Gpx)
        nameTracks(content, o.name);
    // Whether --name was given decides, not its text: an empty name given on purpose is kept and
    // does not fall back to nameOf.
    const std::string name = o.hasName ? o.name : nameOf(content);
    if (!NavFileStore::write(output, NavFileCodec::encode(kind, content, name, context))) {
        err << "korvantix-files: " << message(str::NavFileCantWrite, output) << "\n";
        return FilesTool::kFailed;
    }
    return FilesTool::kOk;
}

} // namespace

const char* FilesTool::usage() {
    return "usage: korvantix-files show FILE [--json]\n"
           "       korvantix-files convert IN... OUT [--name TEXT]\n"
           "The kind of each file comes from its extension: .tr (plain track), .lwp (scrambled\n"
           "waypoints), .xml (waypoint XML), .gpx (GPX 1.1); anything else is read as .tr.\n"
           "Options: --lang en|ru  language of the messages\n";
}

int FilesTool::run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                   const FileContext& context) {
    Options o;
    std::string error;
    if (!parse(args, o, error)) {
        // After a mistake the usage goes to err, so out stays free for real output; help that was
        // asked for goes to out.
        err << "korvantix-files: " << error << "\n" << usage();
        return kBadUsage;
    }
    if (o.help) {
        out << usage();
        return kOk;
    }
    // parse lets only show and convert through once help is dealt with, so whatever is not show is
    // convert.
    return o.command == "show" ? show(o, out, err, context) : convert(o, err, context);
}

} // namespace korv::files
