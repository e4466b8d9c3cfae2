/*
 * Formats the field before the view's own formatValue runs, so the view finds the new text in
 * place; without a view, draw does nothing.
 */
#include "dashboard/ValueDisplay.h"

#include "dashboard/Field.h"
#include "dashboard/FieldPool.h"

namespace korv {

void ValueDisplay::formatValue(Field& field, const GPSInfo& record) {
    last_ = formatter_->formatValue(field.meaningId, record, field);
    if (last_.repaintField)
        field.pool().hooks().invalidate(field);
    if (view_)
        view_->formatValue(field, record);
}

void ValueDisplay::draw(Field& field) {
    if (view_)
        view_->draw(field);
}

} // namespace korv
