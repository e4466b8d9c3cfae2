#pragma once

// Numbers of the texts of settings, layout and image-set files: the resource numbers they have always had where they had
// one, else numbered from 43000 on.
namespace korv::str {

constexpr int FileOldVersion = 43000;
constexpr int SettingsFileNotFound = 43001;
constexpr int SettingsFileUnreadable = 43002;
constexpr int FileNotSaved = 43003;
constexpr int LayoutFileUnreadable = 43004;
constexpr int LayoutFileNotFound = 43005;
constexpr int NewFileNotSaved = 43006;
constexpr int FileNotRegular = 43007;
constexpr int FileCannotBeRead = 43008;

} // namespace korv::str
