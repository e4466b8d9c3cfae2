#pragma once

#include <QDialog>

#include <functional>

class QTabWidget;

namespace korv {

// The settings sheet: its pages in their fixed order, each made by its owner. A page with no
// maker yet is left out, and the indices of the others stay those of the order.
class SettingsSheet : public QDialog {
    Q_OBJECT
public:
    enum Page {
        General = 0,
        Layout = 1,
        Logs = 2,
        Waypoints = 3,
        Track = 4,
        Nmea = 5,
        Paths = 6,
        Defaults = 7,
        AddWaypoint = 8,
        About = 9,
        PageCount = 10,
    };
    // Makes the widget of a page (parented to the sheet), or null when it has none.
    using PageMaker = std::function<QWidget*(Page page, QWidget* sheet)>;

    // The sheet keeps the maker for its lifetime: the pages it made may rely on what the
    // maker holds.
    explicit SettingsSheet(PageMaker maker, QWidget* parent = nullptr);
    // Another sheet of pages in the same way: its caption and the number of its pages.
    SettingsSheet(PageMaker maker, int captionId, int pageCount, QWidget* parent = nullptr);

    int captionId() const { return captionId_; }

    // Selects the page by its index in the order; false when the sheet does not have it.
    bool selectPage(int page);
    int currentPage() const;
    int pageCount() const;

    // The size that shows the widest and the tallest page in the current language.
    QSize preferredSize();
    // That size, no larger than the free part of the screen, placed on it over the main
    // window. Opening the sheet does this unless it was given a size of its own.
    void fitToScreen();

protected:
    void showEvent(QShowEvent* e) override;

private:
    PageMaker maker_;
    int captionId_;
    int pageCount_;
    QTabWidget* tabs_;
    int indexOf_[PageCount];
    int pageAt_[PageCount];
};

} // namespace korv
