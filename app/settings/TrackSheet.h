#pragma once

#include "app/settings/SettingsSheet.h"

namespace korv {

// The "Track Settings" sheet: General, Tracks, Current Track, Or.Track and Image, made by
// their owners like the settings sheet's pages. At most one is open: a second request brings
// it to the front.
class TrackSheet {
public:
    enum Page { General = 0, Tracks = 1, CurrentTrack = 2, OrTrack = 3, Image = 4, PageCount = 5 };

    // Builds the sheet on the start page and runs it modally; the modal result, or -1 when a
    // sheet was open already (it is raised instead).
    static int open(int startPage, const SettingsSheet::PageMaker& maker, QWidget* parent = nullptr);
    // The open sheet, or null.
    static SettingsSheet* current();
    // The page index as the sheet's pages carry it.
    static SettingsSheet::Page page(Page page) { return static_cast<SettingsSheet::Page>(page); }
};

} // namespace korv
