#pragma once

#include "waypoints/LatLonEntry.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace korv {

// The latitude/longitude entry: per axis a hemisphere button that toggles its letter, a
// degree list and a minutes edit, over a LatLonEntry that it shows and changes.
class LatLonControl : public QWidget {
    Q_OBJECT
public:
    explicit LatLonControl(QWidget* parent = nullptr);

    // Shows the entry; the control changes it from now on.
    void bind(LatLonEntry* entry);
    // The minutes typed so far into the entry (a text that is no number counts as -1, which
    // the entry refuses).
    void commit();
    void setTexts();

private:
    struct AxisControls {
        QLabel* label;
        QPushButton* letter;
        QComboBox* degrees;
        QLineEdit* minutes;
    };
    AxisControls makeAxis(const QString& name, int maxDegrees);
    void show(const AxisControls& controls, const LatLonEntry::Axis& axis);
    static LatLonEntry::Axis read(const AxisControls& controls);

    LatLonEntry* entry_ = nullptr;
    AxisControls latitude_;
    AxisControls longitude_;
};

} // namespace korv
