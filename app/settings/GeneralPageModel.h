#pragma once

#include "app/files/SystemSettings.h"
#include "positioning/sentrel2.h"
#include "resources/Language.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>

namespace korv {

class ReceiverLink;

// The General page without its window: the port and baud lists with their enabling rules,
// the port and baud changes that take effect at once, the language and day/night choices
// that wait for Ok or Apply, and "Reset GPS Data".
class GeneralPageModel {
public:
    static constexpr int kComPorts = 9;
    // After the COM ports: "From nm-file", gpsd, plain NMEA over TCP.
    static constexpr int kReplayIndex = kComPorts;
    static constexpr int kGpsdIndex = kComPorts + 1;
    static constexpr int kTcpIndex = kComPorts + 2;
    static inline const QString kGpsdName = QStringLiteral("gpsd");
    static inline const QString kGpsdDefaultAddress = QStringLiteral("localhost:2947");
    static constexpr std::array<int32_t, 15> kBaudRates = {110,   300,   600,   1200,  2400,
                                                           4800,  9600,  14400, 19200, 38400,
                                                           56000, 57600, 115200, 128000, 256000};

    struct Hooks {
        // The 62 meanings show the position record again.
        std::function<void()> refreshAllMeanings;
        std::function<void()> markModified;
        // The tooltips and every meaning in the new language.
        std::function<void(Language)> applyLanguage;
        // The day/night button's picture (true: the day picture), without changing the mode.
        std::function<void(bool day)> showDayPicture;
        std::function<void(bool day)> setDayMode;
        // Switches the sheet to the NMEA page.
        std::function<void()> openNmeaPage;
        // The unit system every field shows (an index of the "Units" list past its first
        // entry), 0 when the fields differ; and setting one for every field.
        std::function<int()> unitSystem;
        std::function<void(int system)> setUnitSystem;
    };

    // The "Units" list: "As set per field", then metric, imperial, nautical.
    static constexpr int kUnitChoices = 4;

    GeneralPageModel(GeneralSettings& general, ReceiverLink& link, GPSInfo& record, Hooks hooks);

    // The port names in list order: "COM1:" to "COM9:", "From nm-file", "gpsd", then the
    // entry of plain NMEA over TCP in the current language. A network receiver is saved as
    // "gpsd" (at localhost:2947), "gpsd:HOST:PORT" or, over TCP, "HOST:PORT".
    static QStringList portNames();
    // A port's list entry: its name and, for a COM port, the device it opens.
    static QString portEntry(int index);
    // The device a COM port opens, empty for none.
    static QString portDevice(int index);
    static QStringList baudEntries();

    // Fills the choices from the settings.
    void show();

    int portIndex() const { return portIndex_; }
    // -1 when the stored rate is none of the list.
    int baudIndex() const { return baudIndex_; }
    bool baudEnabled() const;
    bool nmFileSettingsEnabled() const;
    // The network receiver's HOST:PORT, for gpsd and TCP; editable only for those.
    bool addressEnabled() const;
    QString address() const;
    // Why the port chosen last is not attached; empty when it is (or none was chosen). Shown
    // on the page rather than in a box, since stepping through the list tries every port.
    const QString& portProblem() const { return portProblem_; }
    Language language() const { return language_; }
    bool dayChosen() const { return day_; }

    // A different port or rate is attached at once. False when a COM port could not be
    // connected: the record then stays reset, no port is attached, and portProblem() names the
    // port and its device.
    bool choosePort(int index);
    bool chooseBaud(int index);
    // A new HOST:PORT for gpsd or TCP is attached at once. False when it is no address or the
    // receiver cannot be connected to; portProblem() says which.
    bool chooseAddress(const QString& text);

    void chooseLanguage(Language language) { language_ = language; }
    // Waits for Ok or Apply, which sets every field's unit unless "As set per field" is chosen.
    void chooseUnits(int index) { units_ = index; }
    int unitsChosen() const { return units_; }
    void chooseDayMode(bool day);

    void resetGpsData(const QDateTime& now = QDateTime::currentDateTime());
    void nmFileSettings();

    // Ok or Apply.
    void accept();
    void cancel();

private:
    bool reconnect();
    bool connectNetwork();
    static int indexOfPort(const QString& name);
    static int indexOfBaud(int32_t baud);

    GeneralSettings& general_;
    ReceiverLink& link_;
    GPSInfo& record_;
    Hooks hooks_;
    int portIndex_ = 0;
    int baudIndex_ = -1;
    Language language_ = Language::English;
    bool day_ = true;
    int units_ = 0;
    QString portProblem_;
    QString gpsdAddress_ = kGpsdDefaultAddress;
    QString tcpAddress_;
};

} // namespace korv
