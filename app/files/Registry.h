#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace korv {

// The two file paths the program remembers between runs, in the section "Settings" of the
// user's store for "Tarnwhelm" / "Korvantix": "fields", the last layout file, and "system",
// the last settings file.
class Registry {
public:
    static inline const QString kOrganisation = QStringLiteral("Tarnwhelm");
    static inline const QString kApplication = QStringLiteral("Korvantix");
    static inline const QString kSection = QStringLiteral("Settings");

    // The user's own store.
    Registry();
    // Another store (tests use a file of their own).
    explicit Registry(std::unique_ptr<QSettings> store);

    QString fields() const { return value(QStringLiteral("fields")); }
    QString system() const { return value(QStringLiteral("system")); }
    void setFields(const QString& path) { setValue(QStringLiteral("fields"), path); }
    void setSystem(const QString& path) { setValue(QStringLiteral("system"), path); }
    // The file the store is kept in (for what must live beside it).
    QString storeFile() const { return store_->fileName(); }

private:
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& value);

    std::unique_ptr<QSettings> store_;
};

} // namespace korv
