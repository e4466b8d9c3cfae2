/*
 * Turns the choices on a settings page into port connections, stored settings and hook calls.
 * Port, baud rate and network address go into general_ and, where the kind of port calls for it,
 * are attached at once through reconnect(). Language, units and day mode wait in members until
 * accept(). show() loads the members from the settings, and portIndex_ then decides which controls
 * are enabled and whether reconnect() goes by COM number or by name. The hooks may be empty, so
 * each is tested before it is called.
 */
#include "app/settings/GeneralPageModel.h"

#include "app/files/FactoryDefaults.h"
#include "app/settings/PageMessage.h"
#include "app/core/ReceiverLink.h"
#include "positioning/ComPortTable.h"
#include "positioning/ReceiverAddress.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

namespace korv {

namespace {

QString comName(int number) { return QStringLiteral("COM%1:").arg(number); }

// What "Reset GPS Data" leaves in the record, apart from the position and the fix time.
void clearMeasurements(GPSInfo& r) {
    r.spare1 = 0.0;
    r.spare2 = 0.0;
    // Each slot gets its own index as its first value and zeros for the rest.
    for (int i = 0; i < GPSInfo::kMaxSatellites; ++i)
        r.satellites[i] = SatelliteInfo{i, 0, 0, 0};
    r.satellitesUsed = 0;
    r.satellitesInView = 0;
    r.fixMode = 0;
    r.course = 0.0;
    r.speedKnots = 0.0;
    r.altitude = 0.0;
    r.altitudePgrmz = 0.0;
    // 'V' is the NMEA status for data that is not valid.
    r.status = 'V';
    r.altitudeUnit = 'M';
    r.vdop = 20.0;
    r.hdop = 20.0;
    r.pdop = 20.0;
    r.fixInterval = 2;
    r.verticalSpeed = 0.0;
}

// Calling an empty std::function throws, so a hook that was not set is skipped.
void call(const std::function<void()>& f) {
    if (f)
        f();
}

} // namespace

// The settings, link and record are held by reference and must outlive the model.
GeneralPageModel::GeneralPageModel(GeneralSettings& general, ReceiverLink& link, GPSInfo& record, Hooks hooks)
    : general_(general), link_(link), record_(record), hooks_(std::move(hooks)) {
    show();
}

// The order must agree with the index constants: COM ports at 0 to 8, then replay at 9, gpsd at 10
// and TCP at 11. The list is built anew on each call because its last entry follows the current
// language.
QStringList GeneralPageModel::portNames() {
    QStringList names;
    for (int number = 1; number <= kComPorts; ++number)
        names << comName(number);
    names << ReceiverLink::kReplayName << kGpsdName << StringCatalogue::text(str::GeneralPortTcp);
    return names;
}

QString GeneralPageModel::portDevice(int index) {
    if (index < 0 || index >= kComPorts)
        return {};
    // List indices start at 0 and COM numbers at 1, so index 2 asks for COM3.
    const std::optional<std::string> device = sentrel::ComPortTable::forUser().device(index + 1);
    return device ? QString::fromStdString(*device) : QString();
}

QString GeneralPageModel::portEntry(int index) {
    const QStringList names = portNames();
    if (index < 0 || index >= names.size())
        return {};
    const QString device = portDevice(index);
    return device.isEmpty() ? names[index] : names[index] + QLatin1Char(' ') + device;
}

QStringList GeneralPageModel::baudEntries() {
    QStringList entries;
    for (int32_t rate : kBaudRates)
        entries << QString::number(rate);
    return entries;
}

// Both gpsd forms are tested first, as "gpsd:HOST:PORT" is not in the list. A name found nowhere
// falls back to 0, the COM1 entry, and so does the translated TCP entry, which is a caption and
// not a stored name.
int GeneralPageModel::indexOfPort(const QString& name) {
    if (name == kGpsdName || name.startsWith(kGpsdName + QLatin1Char(':')))
        return kGpsdIndex;
    if (ReceiverLink::isNetworkName(name))
        return kTcpIndex;
    const int index = static_cast<int>(portNames().indexOf(name));
    return index < 0 || index > kReplayIndex ? 0 : index;
}

// A stored rate of 4800 gives 5; a rate outside the list gives -1, so no entry is chosen.
int GeneralPageModel::indexOfBaud(int32_t baud) {
    for (std::size_t i = 0; i < kBaudRates.size(); ++i)
        if (kBaudRates[i] == baud)
            return static_cast<int>(i);
    return -1;
}

void GeneralPageModel::show() {
    portIndex_ = indexOfPort(general_.portName);
    // Reverses the naming of connectNetwork(): plain "gpsd" stands for the default address, and
    // otherwise the five characters of "gpsd:" are cut off. The address of the kind not in use
    // keeps its earlier value.
    if (portIndex_ == kGpsdIndex)
        gpsdAddress_ = general_.portName == kGpsdName ? kGpsdDefaultAddress
                                                      : general_.portName.mid(kGpsdName.size() + 1);
    else if (portIndex_ == kTcpIndex)
        tcpAddress_ = general_.portName;
    baudIndex_ = indexOfBaud(general_.baudRate);
    language_ = StringCatalogue::language();
    day_ = general_.dayMode != 0;
    units_ = hooks_.unitSystem ? hooks_.unitSystem() : 0;
}

bool GeneralPageModel::baudEnabled() const { return portIndex_ < kComPorts; }

bool GeneralPageModel::nmFileSettingsEnabled() const { return portIndex_ == kReplayIndex; }

bool GeneralPageModel::addressEnabled() const { return portIndex_ == kGpsdIndex || portIndex_ == kTcpIndex; }

QString GeneralPageModel::address() const {
    if (portIndex_ == kGpsdIndex)
        return gpsdAddress_;
    return portIndex_ == kTcpIndex ? tcpAddress_ : QString();
}

bool GeneralPageModel::choosePort(int index) {
    if (index < 0 || index > kTcpIndex || index == portIndex_)
        return true;
    // Set before connecting, because connectNetwork() and reconnect() read the kind of port from
    // portIndex_.
    portIndex_ = index;
    portProblem_.clear();
    // An attached port keeps reading until a replay is started.
    if (index == kReplayIndex) {
        general_.portName = ReceiverLink::kReplayName;
        return true;
    }
    if (index == kGpsdIndex || index == kTcpIndex)
        return connectNetwork();
    general_.portName = comName(index + 1);
    return reconnect();
}

bool GeneralPageModel::chooseAddress(const QString& text) {
    if (!addressEnabled())
        return true;
    const QString written = text.trimmed();
    const bool gpsd = portIndex_ == kGpsdIndex;
    // The gpsd prefix is put back for parsing, so that the parsed kind can be compared with the
    // chosen port. An address of the other kind is refused even if it is well formed.
    const std::string name = ((gpsd ? kGpsdName + QLatin1Char(':') : QString()) + written).toStdString();
    const auto parsed = sentrel::ReceiverAddress::parse(name);
    const auto wanted = gpsd ? sentrel::ReceiverAddress::Kind::Gpsd : sentrel::ReceiverAddress::Kind::Tcp;
    // A refused text leaves the stored address and the present connection untouched.
    if (written.isEmpty() || !parsed || parsed->kind != wanted) {
        portProblem_ = PageMessage::text(str::GeneralAddressBad, {written});
        return false;
    }
    (gpsd ? gpsdAddress_ : tcpAddress_) = written;
    return connectNetwork();
}

// TCP without an address yet attaches nothing and waits for one.
bool GeneralPageModel::connectNetwork() {
    const bool gpsd = portIndex_ == kGpsdIndex;
    if (!gpsd && tcpAddress_.isEmpty())
        return true;
    // The default address is shortened to "gpsd"; gpsd at "host:3000" is saved as
    // "gpsd:host:3000". show() relies on both forms.
    general_.portName = !gpsd                               ? tcpAddress_
                        : gpsdAddress_ == kGpsdDefaultAddress ? kGpsdName
                                                              : kGpsdName + QLatin1Char(':') + gpsdAddress_;
    return reconnect();
}

bool GeneralPageModel::chooseBaud(int index) {
    if (index < 0 || index >= static_cast<int>(kBaudRates.size()) || index == baudIndex_)
        return true;
    baudIndex_ = index;
    // The rate is stored even when a replay or network port is chosen, and is then used by the
    // next COM port attached.
    general_.baudRate = kBaudRates[static_cast<std::size_t>(index)];
    if (!baudEnabled())
        return true;
    return reconnect();
}

// Callers must have set portIndex_ and general_.portName. Replay never gets here: choosePort()
// returns earlier for it and chooseBaud() stops when no COM port is chosen.
bool GeneralPageModel::reconnect() {
    // Read before connecting, since it is the state of the old connection that decides whether
    // recording starts again.
    const int32_t status = link_.status();
    // Every attach puts the record at the home position; the copy undoes that.
    const GPSInfo copy = record_;
    portProblem_.clear();
    const auto baud = static_cast<uint32_t>(general_.baudRate);
    if (addressEnabled()) {
        if (!link_.connectPort(general_.portName, baud)) {
            const QString receiver =
                portIndex_ == kGpsdIndex ? kGpsdName + QStringLiteral(" (") + gpsdAddress_ + QLatin1Char(')') : tcpAddress_;
            portProblem_ = PageMessage::text(str::GeneralConnectFailed, {receiver});
            return false;
        }
    } else if (!link_.connectPort(portIndex_ + 1, baud)) {
        portProblem_ = PageMessage::text(str::GeneralPortFailed, {general_.portName, portDevice(portIndex_)});
        return false;
    }
    record_ = copy;
    if (status == SourceStatus::SerialRecording || status == SourceStatus::LogFileRecording)
        link_.startRecording();
    return true;
}

// Previews the picture only. general_.dayMode keeps the old value, from which cancel() restores
// it.
void GeneralPageModel::chooseDayMode(bool day) {
    day_ = day;
    if (hooks_.showDayPicture)
        hooks_.showDayPicture(day);
}

void GeneralPageModel::resetGpsData(const QDateTime& now) {
    record_.position = FactoryDefaults::homePosition(link_);
    clearMeasurements(record_);
    // Both time fields come from the same moment, once as Unix seconds and once as an OLE date.
    record_.fixTime = static_cast<int32_t>(now.toSecsSinceEpoch());
    record_.fixDateTime = OleDateTime{FactoryDefaults::oleDate(now), OleDateTime::Valid};
    call(hooks_.refreshAllMeanings);
    call(hooks_.markModified);
}

void GeneralPageModel::nmFileSettings() { call(hooks_.openNmeaPage); }

void GeneralPageModel::accept() {
    if (language_ != StringCatalogue::language() && hooks_.applyLanguage)
        hooks_.applyLanguage(language_);
    general_.dayMode = day_ ? 1 : 0;
    if (hooks_.setDayMode)
        hooks_.setDayMode(day_);
    // Fields already in the chosen units stay as they are.
    if (units_ > 0 && units_ < kUnitChoices && hooks_.setUnitSystem)
        hooks_.setUnitSystem(units_);
    call(hooks_.markModified);
}

// Takes back the day/night preview; port and baud changes are already in general_ and stay.
void GeneralPageModel::cancel() {
    day_ = general_.dayMode != 0;
    if (hooks_.showDayPicture)
        hooks_.showDayPicture(day_);
}

} // namespace korv
