#pragma once

#include "app/settings/SettingsPage.h"

#include <QString>

class QLabel;

namespace korv {

// The About page: the product and its version, the maker's contacts and a legal notice.
class AboutPage : public SettingsPage {
    Q_OBJECT
public:
    static constexpr int kMajor = 2;
    static constexpr int kMinor = 0;
    static constexpr int kBuild = 30;

    explicit AboutPage(QWidget* parent = nullptr);

    // "Tarnwhelm Korvantix 2.0.30".
    static QString productLine();

    bool applyPage() override { return true; }

protected:
    void setTexts() override;
    void fill() override {}

private:
    QLabel* product_;
    QLabel* contacts_[3];
    QLabel* legal_;
};

} // namespace korv
