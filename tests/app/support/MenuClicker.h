#pragma once

// A user's clicks through the program's real pop-up menus: each item of a path clicked where
// it is drawn, level by level, once its menu shows.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QTest>
#include <QTimer>

#include <vector>

namespace editingtest {

// Clicks through the pop-up menu that is about to open, one item of the path per level; an
// item that is missing or greyed closes the menu and is noted.
class MenuClicker {
public:
    void pick(std::vector<QString> path) {
        path_ = std::move(path);
        level_ = 0;
        menu_ = nullptr;
        error.clear();
        QTimer::singleShot(0, [this] { step(0); });
    }
    QString error;

private:
    // The first level is the menu that pops up; each further one the popup of the item
    // clicked before, once it shows.
    void step(int attempt) {
        QMenu* menu = menu_ ? menu_ : qobject_cast<QMenu*>(QApplication::activePopupWidget());
        const QString wanted = path_[level_];
        if (!menu || !menu->isVisible()) {
            if (attempt == 100 && parent_)
                QTest::keyClick(parent_, Qt::Key_Right); // the keyboard's way into a popup
            if (attempt < 1000)
                QTimer::singleShot(0, [this, attempt] { step(attempt + 1); });
            else
                error = "no menu open for " + wanted;
            return;
        }
        QAction* found = nullptr;
        for (QAction* a : menu->actions())
            if (!a->isSeparator() && a->text() == wanted)
                found = a;
        if (!found || !found->isEnabled()) {
            error = (found ? "greyed: " : "no item: ") + wanted;
            menu->close();
            return;
        }
        const QPoint centre = menu->actionGeometry(found).center();
        QTest::mouseMove(menu, centre);
        QTest::mouseClick(menu, Qt::LeftButton, {}, centre);
        if (++level_ == path_.size())
            return;
        parent_ = menu;
        menu->setActiveAction(found);
        menu_ = found->menu();
        if (!menu_) {
            error = wanted + " opens no popup";
            return;
        }
        QTimer::singleShot(0, [this] { step(0); });
    }

    QMenu* menu_ = nullptr;
    QMenu* parent_ = nullptr;
    std::vector<QString> path_;
    std::size_t level_ = 0;
};

} // namespace editingtest
