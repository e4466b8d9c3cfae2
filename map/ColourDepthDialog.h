#pragma once

#include "map/CalibrationDialogs.h"

#include <QDialog>

class QListWidget;

namespace korv {

// The "Colors" dialog (209): the question and the three depths, 16 colours preselected.
class ColourDepthDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kDepths[] = {4, 8, 16};

    explicit ColourDepthDialog(QWidget* parent = nullptr);
    QListWidget* list() const { return list_; }
    int selectedDepth() const;

private:
    QListWidget* list_;
};

// Asks with the dialog over a parent window.
class DialogColourDepthChooser : public ColourDepthChooser {
public:
    explicit DialogColourDepthChooser(QWidget* parent) : parent_(parent) {}
    std::optional<int> chooseDepth() override;

private:
    QWidget* parent_;
};

} // namespace korv
