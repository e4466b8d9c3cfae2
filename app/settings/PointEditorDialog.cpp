/*
 * Builds a modal dialog on the stack, lets the user edit a copy of a point and writes the caller's
 * position only after a successful OK. The position is loaded into a LatLonEntry, the control
 * edits that entry, and the OK handler converts it into a separate result. A failed conversion
 * shows a warning and leaves the dialog running, so exec() ends with Accepted only when the result
 * is filled.
 */
#include "app/settings/PointEditorDialog.h"

#include "app/settings/LatLonControl.h"
#include "app/settings/PageMessage.h"
#include "app/settings/SettingsPage.h"
#include "geo/CachedGeoPoint.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace korv {

bool PointEditorDialog::edit(const QString& title, CachedGeoPoint& position) {
    QDialog dialog(parent_);
    dialog.setObjectName(QStringLiteral("pointEditor"));
    dialog.setWindowTitle(title);
    auto* column = new QVBoxLayout(&dialog);
    QLabel* text = pagewidgets::wrappingLabel(&dialog, QStringLiteral("explanation"));
    text->setText(StringCatalogue::text(str::CalibrationEditorText));
    column->addWidget(text);
    LatLonEntry entry;
    entry.setFromPoint(position);
    auto* control = new LatLonControl(&dialog);
    // The control works on this local entry through a pointer, so the entry has to stay alive
    // while the dialog runs.
    control->bind(&entry);
    column->addWidget(control);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(StringCatalogue::text(str::PageOk), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    buttons->addButton(StringCatalogue::text(str::PageCancel), QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("cancel"));
    column->addWidget(buttons);
    GeoPoint result;
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Capturing locals by reference works here because exec() blocks below, so they still exist
    // whenever the handler runs.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // The control commits first because the conversion reads the entry, not the control.
        control->commit();
        switch (entry.getInto(result)) {
        case LatLonEntry::Result::Ok:
            dialog.accept();
            return;
        case LatLonEntry::Result::LatitudeMinutes:
            PageMessage::warn(prompter_, str::WpMinutesRange, {StringCatalogue::text(str::WpColumnLatitude)});
            return;
        case LatLonEntry::Result::LongitudeMinutes:
            PageMessage::warn(prompter_, str::WpMinutesRange, {StringCatalogue::text(str::WpColumnLongitude)});
            return;
        case LatLonEntry::Result::NotConverted:
            PageMessage::warn(prompter_, str::WpNotConverted);
            return;
        }
    });
    // Cancel, Escape and closing the window all end here, with the caller's position untouched.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    position.set(result.latitude.value, result.longitude.value);
    return true;
}

} // namespace korv
