#pragma once

namespace korv {

class LayoutDocument;
class FileChooser;

// The layout document's standard file commands as the Layout page runs them: new (the
// default layout), open, save and save as, each asking about unsaved changes and files
// through the document's questions and the file chooser.
class LayoutFileCommands {
public:
    LayoutFileCommands(LayoutDocument& document, FileChooser& chooser) : document_(document), chooser_(chooser) {}

    // False when the user cancelled or the file could not be read or written.
    bool newLayout();
    bool open();
    bool save();
    bool saveAs();

private:
    LayoutDocument& document_;
    FileChooser& chooser_;
};

} // namespace korv
