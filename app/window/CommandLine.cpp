/*
 * Turns the program's arguments into a CommandLine value: arguments() decodes argv into Qt
 * strings, parse() declares the options, checks the given values and fills the start options, and
 * screenshotTicks() turns the wait before a screenshot into timer ticks. parse() returns at the
 * first problem with error set and the fields handled before it already filled, so error, help and
 * version must be looked at before the start options are used. The replay, track, waypoint and
 * image set files are only looked up, not read; the layout and screenshot paths are taken as
 * given.
 */
#include "app/window/CommandLine.h"

#include "app/settings/AboutPage.h"
#include "platform/NativeName.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

#include <sys/stat.h>

namespace korv {

namespace {

QString text(int id) { return StringCatalogue::text(id); }

// Looked up under the name's own bytes, which QFileInfo would turn into other ones.
bool isRegularFile(const QString& path) {
    struct stat info {};
    // stat follows symbolic links, so a link to a regular file passes, while a directory or a
    // missing path does not.
    return ::stat(NativeName::encode(path).constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// Leaves size untouched on failure, so the default stays. "240x320" gives 240 by 320; "79x320"
// matches the form but falls below kMinSide. Both limits are themselves allowed.
bool parseSize(const QString& value, QSize& size) {
    // At most five digits a side keep toInt() far from overflow, so its result needs no check of
    // its own.
    static const QRegularExpression form(QStringLiteral("^([0-9]{1,5})x([0-9]{1,5})$"));
    const QRegularExpressionMatch m = form.match(value);
    if (!m.hasMatch())
        return false;
    const int w = m.captured(1).toInt();
    const int h = m.captured(2).toInt();
    if (w < CommandLine::kMinSide || h < CommandLine::kMinSide || w > CommandLine::kMaxSide ||
        h > CommandLine::kMaxSide)
        return false;
    size = QSize(w, h);
    return true;
}

bool parseSeconds(const QString& value, double& seconds) {
    bool ok = false;
    // The C locale takes the point as the decimal sign whatever the user's locale is, so "1.5"
    // reads the same everywhere.
    const double v = QLocale::c().toDouble(value, &ok);
    // A NaN compares false with both limits and would pass the range test, hence isfinite().
    if (!ok || !std::isfinite(v) || v < 0.0 || v > CommandLine::kMaxAfter)
        return false;
    seconds = v;
    return true;
}

} // namespace

// argv[0] stays in the list because QCommandLineParser::parse() takes the first entry as the
// program's name and skips it.
QStringList CommandLine::arguments(int argc, char** argv) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list.append(NativeName::decode(argv[i]));
    return list;
}

CommandLine CommandLine::parse(const QStringList& arguments) {
    CommandLine c;
    QCommandLineParser parser;
    parser.setApplicationDescription(text(str::CommandLineDescription));
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")}, text(str::CommandLineHelp));
    const QCommandLineOption replay(QStringLiteral("replay"), text(str::CommandLineReplay), QStringLiteral("FILE"));
    const QCommandLineOption size(QStringLiteral("size"), text(str::CommandLineSize), QStringLiteral("WxH"));
    const QCommandLineOption shot(QStringLiteral("screenshot"), text(str::CommandLineScreenshot),
                                  QStringLiteral("FILE"));
    const QCommandLineOption after(QStringLiteral("after"), text(str::CommandLineAfter), QStringLiteral("SECONDS"));
    const QCommandLineOption language(QStringLiteral("language"), text(str::CommandLineLanguage),
                                      QStringLiteral("en|ru"));
    const QCommandLineOption night(QStringLiteral("night"), text(str::CommandLineNight));
    const QCommandLineOption version(QStringLiteral("version"), text(str::CommandLineVersion));
    const QCommandLineOption maximized(QStringLiteral("maximized"), text(str::CommandLineMaximized));
    const QCommandLineOption map(QStringLiteral("map"), text(str::CommandLineMap));
    const QCommandLineOption orTrack(QStringLiteral("or-track"), text(str::CommandLineOrTrack),
                                     QStringLiteral("FILE"));
    const QCommandLineOption waypoints(QStringLiteral("waypoints"), text(str::CommandLineWaypoints),
                                       QStringLiteral("FILE"));
    const QCommandLineOption imageSet(QStringLiteral("image-set"), text(str::CommandLineImageSet),
                                      QStringLiteral("FILE"));
    const QCommandLineOption showTrack(QStringLiteral("show-current-track"), text(str::CommandLineShowCurrentTrack));
    const QCommandLineOption imageViewer(QStringLiteral("image-viewer"), text(str::CommandLineImageViewer));
    parser.addOptions({helpOption, version, replay, size, shot, after, language, night, maximized, map,
                       orTrack, waypoints, imageSet, showTrack, imageViewer});
    parser.addPositionalArgument(QStringLiteral("layout"), text(str::CommandLineLayout),
                                 QStringLiteral("[LAYOUT.fl]"));
    // Built once every option and the argument are declared, since it lists them, and before
    // parsing, so that it is there after an error too.
    c.helpText = parser.helpText();
    c.versionText = AboutPage::productLine();
    // parse() only reports a failure, where process() would print a message and end the program
    // itself.
    if (!parser.parse(arguments)) {
        c.error = parser.errorText();
        return c;
    }
    // Help comes before version, and both come before the value checks, so a bad --size beside
    // --help is no error.
    if (parser.isSet(helpOption)) {
        c.help = true;
        return c;
    }
    if (parser.isSet(version)) {
        c.version = true;
        return c;
    }
    if (parser.isSet(size) && !parseSize(parser.value(size), c.start.windowSize)) {
        c.error = text(str::CommandLineBadSize).arg(parser.value(size));
        return c;
    }
    if (parser.isSet(after)) {
        // A wait means something only before a screenshot; without --after it stays at 0 seconds.
        if (!parser.isSet(shot)) {
            c.error = text(str::CommandLineAfterWithoutShot);
            return c;
        }
        if (!parseSeconds(parser.value(after), c.afterSeconds)) {
            c.error = text(str::CommandLineBadAfter).arg(parser.value(after));
            return c;
        }
    }
    if (parser.isSet(replay)) {
        const QFileInfo file(parser.value(replay));
        // The suffix is compared in either case, so "trip.NM" passes.
        if (!isRegularFile(parser.value(replay)) || file.suffix().compare(QStringLiteral("nm"), Qt::CaseInsensitive) != 0) {
            c.error = text(str::CommandLineReplayMissing).arg(parser.value(replay));
            return c;
        }
        // Made absolute now, so a later change of the working directory does not matter.
        c.start.replayPath = file.absoluteFilePath();
    }
    // The value is only stored; messages made here are still in the language set before parsing.
    if (parser.isSet(language)) {
        const QString l = parser.value(language).toLower();
        if (l == QStringLiteral("en"))
            c.start.language = Language::English;
        else if (l == QStringLiteral("ru"))
            c.start.language = Language::Russian;
        else {
            c.error = text(str::CommandLineBadLanguage).arg(parser.value(language));
            return c;
        }
    }
    c.start.night = parser.isSet(night);
    c.start.maximized = parser.isSet(maximized);
    c.start.openMap = parser.isSet(map);
    c.start.showCurrentTrack = parser.isSet(showTrack);
    c.imageViewer = parser.isSet(imageViewer);
    // Each option is paired with the field it fills, so the three share one check. A missing file
    // ends the parse, with the paths of earlier pairs already set.
    for (const auto& [option, path] : {std::pair{&orTrack, &c.start.orTrackPath},
                                       std::pair{&waypoints, &c.start.waypointsPath},
                                       std::pair{&imageSet, &c.start.imageSetPath}}) {
        if (!parser.isSet(*option))
            continue;
        if (!isRegularFile(parser.value(*option))) {
            c.error = text(str::CommandLineFileMissing).arg(parser.value(*option));
            return c;
        }
        *path = QFileInfo(parser.value(*option)).absoluteFilePath();
    }
    // Empty when the option was not given.
    c.screenshotPath = parser.value(shot);
    const QStringList positional = parser.positionalArguments();
    // Only the first positional argument counts. Its existence is not tested here.
    if (!positional.isEmpty())
        c.start.layoutPath = QFileInfo(positional.first()).absoluteFilePath();
    return c;
}

// Four ticks make a second: 1.5 seconds give 6, and 0.1 gives 0.4, rounded to 0. The largest wait,
// 86400 seconds, gives 345600, well within an int.
int CommandLine::screenshotTicks() const { return static_cast<int>(std::lround(afterSeconds * 4.0)); }

} // namespace korv
