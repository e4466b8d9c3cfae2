/*
 * Builds a page of wrapping labels and fills them from the string catalogue. The constructor only
 * creates and lays out the labels, without text; setTexts writes every string, so calling it again
 * replaces all of them.
 */
#include "app/settings/AboutPage.h"

#include "geo/CFormat.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QFont>
#include <QLabel>
#include <QVBoxLayout>

namespace korv {

AboutPage::AboutPage(QWidget* parent) : SettingsPage(SettingsSheet::About, str::PageTitleAbout, parent) {
    setObjectName(QStringLiteral("pageAbout"));
    using pagewidgets::wrappingLabel;
    product_ = wrappingLabel(this, QStringLiteral("product"));
    QFont bold = product_->font();
    bold.setBold(true);
    product_->setFont(bold);
    body()->addWidget(product_);
    for (int i = 0; i < 3; ++i) {
        contacts_[i] = wrappingLabel(this, QStringLiteral("contact%1").arg(i + 1));
        // Selectable, so that a contact can be copied out with the mouse.
        contacts_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        body()->addWidget(contacts_[i]);
    }
    legal_ = wrappingLabel(this, QStringLiteral("legal"));
    body()->addSpacing(6);
    body()->addWidget(legal_);
    body()->addStretch(1);
}

QString AboutPage::productLine() {
    // The pattern is given three integers, so each translation needs three integer conversions in
    // the order major, minor, build; with 2, 0 and 30 the version reads 2.0.30.
    const QByteArray pattern = StringCatalogue::text(str::AboutProduct).toUtf8();
    return QString::fromStdString(CFormat::format(pattern.constData(), kMajor, kMinor, kBuild));
}

void AboutPage::setTexts() {
    product_->setText(productLine());
    const int contacts[3] = {str::AboutContact1, str::AboutContact2, str::AboutContact3};
    for (int i = 0; i < 3; ++i)
        contacts_[i]->setText(StringCatalogue::text(contacts[i]));
    legal_->setText(StringCatalogue::text(str::AboutLegal));
}

} // namespace korv
