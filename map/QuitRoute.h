#pragma once

#include <QString>

#include <functional>

namespace korv {

class RouteGuidance;
class Track;
class WayOutRecorder;

// Leaving the route and finding the way back: "Quit Route" records the way taken into a
// temporary track file, "Go Back" loads it as the track back and switches to track back, in
// which the track-back guide leads back along it; getting back into the orientating track's
// tunnel, "Orientate Main Track" or "Delete Track Back" end it and delete the file. Each
// operation returns whether it acted; those a state does not list do nothing.
class QuitRoute {
public:
    enum class State { Idle, WritingOut, GoingBack };
    // Reads a track file into the (emptied) track; false when it cannot.
    using Loader = std::function<bool(const QString& path, Track& into)>;

    static constexpr const char* kFileName = "Quit Way tmp.tr";

    // filePath: the temporary file, in a folder of the program's own data; probed here.
    QuitRoute(RouteGuidance& guidance, WayOutRecorder& recorder, Loader loader, QString filePath);
    QuitRoute(const QuitRoute&) = delete;
    QuitRoute& operator=(const QuitRoute&) = delete;
    ~QuitRoute();

    bool quitRoute();
    bool stopWriting();
    bool continueWriting();
    bool goBack();
    bool orientateMainTrack();
    bool deleteTrackBack();

    State state() const { return state_; }
    bool writing() const { return writing_; }
    bool fileExists() const { return fileExists_; }
    const QString& filePath() const { return filePath_; }

    // The application's data folder with the file's name.
    static QString defaultFilePath();

private:
    // Lengths, entry 3 and the file go; what ending track back does.
    void removeTrackBack();
    bool openRecorder(bool startNew);

    RouteGuidance& guidance_;
    WayOutRecorder& recorder_;
    Loader loader_;
    QString filePath_;
    State state_ = State::Idle;
    bool writing_ = false;
    bool fileExists_ = false;
};

} // namespace korv
