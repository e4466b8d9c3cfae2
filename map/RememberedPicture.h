#pragma once

namespace korv {

class FileChooser;
class Prompter;
class RasterImage;
class RouteMap;

// The route map's calibrated picture, opened again where the map needs it: when the map is
// made, after an image set or a route-map block was read.
class RememberedPicture {
public:
    // Whether the route map names a picture and its calibration gives both scales.
    static bool calibrated(const RouteMap& map);
    // Opens the remembered picture at the remembered depth when none is loaded and the route
    // map is calibrated; true when a picture is loaded afterwards.
    static bool reopen(RouteMap& map, RasterImage& image, Prompter& prompter, FileChooser& chooser);
};

} // namespace korv
