#pragma once

struct GPSInfo;
struct ReplayOptions;

namespace korv {

struct GeneralSettings;
struct MeaningDefaults;

// The numbers of a settings file as it brings them: a double of the position record, of the
// counter targets or of the receiver and general sections that is not a number, infinite or
// outside what the program can use becomes its default, so that no "nan", "inf" or
// 300-digit figure ever reaches a field, a counter or the next save.
class SettingsValueBounds {
  public:
    static void settleRecord(GPSInfo& record);
    static void settleTargets(MeaningDefaults& targets);
    static void settleGeneral(GeneralSettings& general);
    static void settleReplay(ReplayOptions& options);
};

} // namespace korv
