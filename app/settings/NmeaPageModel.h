#pragma once

#include "app/files/SystemSettings.h"

#include <QString>
#include <QStringList>

#include <array>

namespace korv {

class FileChooser;
class Prompter;
class ReceiverLink;

// The NMEA page without its window: the replay of a log file (its file, rate, direction and
// loop, start and stop) and the recording of the stream, with the enabling rules of their
// controls and their messages.
class NmeaPageModel {
public:
    static constexpr std::array<double, 5> kRates = {0.25, 0.5, 1.0, 2.0, 4.0};
    static inline const QString kReadFilter = QStringLiteral("nm-Files (*.nm)|*.nm|All Files (*.*)|*.*||");
    static inline const QString kWriteFilter = QStringLiteral("nm-Files (*.nm)|*.nm||");
    static inline const QString kExtension = QStringLiteral("nm");

    // What the controls show and which of them can be used.
    struct View {
        bool reverse = false;
        bool loop = false;
        bool recording = false; // "On/off"
        bool replayControlsEnabled = false;
        bool startEnabled = false;
        bool stopEnabled = false;
        QString readPath;
        QString writePath;

        bool operator==(const View&) const = default;
    };

    NmeaPageModel(const GeneralSettings& general, ReceiverLink& link, Prompter& prompter, FileChooser& chooser);

    static QStringList rateEntries();
    // The entry of a factor: below 1 only 0.25 and 0.5 exactly, else its whole part; -1 when
    // the list has none.
    static int rateIndexOf(double speedFactor);

    // Selects the current rate and refreshes.
    void show();
    // Reads the receiver's state again.
    void refresh();

    const View& view() const { return view_; }
    int rateIndex() const { return rateIndex_; }

    void chooseReadFile();
    void start();
    void stop();
    void setReverse(bool on);
    void setLoop(bool on);
    void chooseRate(int index);
    void chooseWriteFile();
    void setRecording(bool on);

private:
    bool replaySelected() const;
    bool replayRuns() const;
    void startRecordingOrWarn();
    void stopRecording();
    void warn(int textId, const QString& argument = {});

    const GeneralSettings& general_;
    ReceiverLink& link_;
    Prompter& prompter_;
    FileChooser& chooser_;
    View view_;
    int rateIndex_ = -1;
};

} // namespace korv
