#pragma once

// What the tests of the settings, layout and image-set files share: a home folder of their
// own, the owners of a settings file's contents, a record of the steps after a load, and ways
// to make a save fail.

#include "app/core/ReceiverLink.h"
#include "app/files/SettingsLoadSteps.h"
#include "app/files/SettingsTargets.h"
#include "app/files/SystemSettings.h"
#include "dashboard/MeaningDefaults.h"
#include "navdata/RouteMap.h"
#include "platform/FileSizeLimit.h"
#include "positioning/TempFolder.h"
#include "resources/StringCatalogue.h"

#include <QString>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace korvtest {

// HOME, the documents folder and the serial-port table of one test.
class TempHome {
public:
    TempHome() {
        ::setenv("HOME", folder.path().c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", folder.file(".config").c_str(), 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        std::filesystem::create_directories(folder.file("Documents"));
    }
    ~TempHome() { korv::StringCatalogue::setLanguage(korv::Language::English); }

    std::string file(const std::string& name) const { return folder.file(name); }
    QString path(const std::string& name) const { return QString::fromStdString(file(name)); }
    QString documents(const std::string& name = {}) const {
        return QString::fromStdString(folder.file("Documents")) + QLatin1Char('/') +
               QString::fromStdString(name);
    }

    TempFolder folder;
};

// Everything a settings file is read into and written from, as a test's own objects.
struct SettingsOwners {
    SettingsOwners() { link.setOptions(ReplayOptions{0, 0, 1.0, 0}); }
    ~SettingsOwners() { link.setOptions(ReplayOptions{0, 0, 1.0, 0}); }

    korv::SettingsTargets targets() {
        return {settings, gps, link, routeMap, meaningDefaults};
    }

    korv::SystemSettings settings;
    GPSInfo gps;
    korv::ReceiverLink link;
    korv::RouteMap routeMap;
    korv::MeaningDefaults meaningDefaults;
};

// Records the steps after a load, in order, instead of doing them.
class RecordedSteps : public korv::SettingsLoadSteps {
public:
    void connectReceiver(korv::ReceiverLink&, const QString& port, int32_t baud) override {
        calls.push_back("connect " + port.toStdString() + " " + std::to_string(baud));
    }
    void takeOverPositionRecord() override { calls.push_back("dashboard"); }
    void reopenCsvLogs(const QString& folder) override {
        calls.push_back("csv " + folder.toStdString());
    }
    void restartCurrentTrackRecorder() override { calls.push_back("recorder"); }
    bool loadCurrentTrack(const QString& path) override {
        calls.push_back("track " + path.toStdString());
        return trackLoads;
    }
    void resumeCurrentTrackFile(const QString& path) override {
        calls.push_back("resume " + path.toStdString());
    }

    std::vector<std::string> calls;
    bool trackLoads = true;
};

inline std::vector<uint8_t> bytesOf(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

} // namespace korvtest
