#pragma once

#include "map/CalibrationDialogs.h"

class QWidget;

namespace korv {

class Prompter;

// The calibration's point editor ("Edit", dialog 219): the point's position in the
// latitude/longitude control under the dialog's explanation; OK takes the entry when it
// converts, otherwise the dialog stays with the entry's message.
class PointEditorDialog : public PointEditor {
public:
    explicit PointEditorDialog(Prompter& prompter, QWidget* parent = nullptr) : prompter_(prompter), parent_(parent) {}

    bool edit(const QString& title, CachedGeoPoint& position) override;

private:
    Prompter& prompter_;
    QWidget* parent_;
};

} // namespace korv
