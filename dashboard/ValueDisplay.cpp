#include "dashboard/ValueDisplay.h"

#include "dashboard/CField.h"
#include "dashboard/FieldPool.h"

namespace korv {

void ValueDisplay::formatValue(CField& field, const GPSInfo& record) {
    last_ = formatter_->formatValue(field.meaningId, record, field);
    if (last_.repaintField)
        field.pool().hooks().invalidate(field);
    if (view_)
        view_->formatValue(field, record);
}

void ValueDisplay::draw(CField& field) {
    if (view_)
        view_->draw(field);
}

} // namespace korv
