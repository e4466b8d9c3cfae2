/*
 * Keeps named strings under one section of a QSettings store it owns; each write is followed by a
 * sync, so it need not wait for destruction.
 */
#include "app/files/Registry.h"

namespace korv {

Registry::Registry() : store_(std::make_unique<QSettings>(kOrganisation, kApplication)) {}

Registry::Registry(std::unique_ptr<QSettings> store) : store_(std::move(store)) {}

QString Registry::value(const QString& name) const {
    return store_->value(kSection + QLatin1Char('/') + name).toString();
}

void Registry::setValue(const QString& name, const QString& value) {
    store_->setValue(kSection + QLatin1Char('/') + name, value);
    store_->sync();
}

} // namespace korv
