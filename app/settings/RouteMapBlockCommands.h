#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace korv {

class FileChooser;
class Prompter;
class RouteMap;

// The track sheet's two route-map commands: the whole route map saved as a new block folder
// whose name the user types, or an existing block folder opened into the route map, with the
// questions and messages of a block. The image set travels with the block.
class RouteMapBlockCommands {
public:
    struct Parts {
        RouteMap& map;
        Prompter& prompter;
        FileChooser& chooser;
        // Where the dialogs start, ending with its separator.
        std::function<QString()> startFolder;
        // The time the proposed name is made of.
        std::function<int32_t()> fixTime;
        std::function<void()> resetGuides;
        // The picture under the map: whether one is loaded, and taking the one a block's image
        // set names. None: the program shows no picture.
        std::function<bool()> pictureLoaded;
        std::function<void()> reopenPicture;
    };

    explicit RouteMapBlockCommands(Parts parts);

    // False when the user cancelled or the block was refused (its message shown).
    bool save();
    bool open();

    // The folder proposed for a new block: the start folder and "Route" with the fix's date
    // and time.
    QString proposedFolder() const;

private:
    Parts parts_;
};

} // namespace korv
