#pragma once

#include <QString>
#include <QStringList>

namespace korv {

// A message of the catalogue with the values for its "%s", as the pages show them.
struct EntryProblem {
    int messageId = 0;
    QStringList arguments;
    bool isSet() const { return messageId != 0; }
};

// Whole numbers typed into an edit box, read within bounds: a text that is no number, or one
// outside the bounds however long it is, is refused without overflowing.
class NumberEntry {
public:
    static bool read(const QString& text, int low, int high, int& value);
    // Decimal numbers in the C locale.
    static bool readDecimal(const QString& text, double low, double high, double& value);
    // The range message for the field named by labelId.
    static EntryProblem rangeProblem(int labelId, int low, int high);
};

} // namespace korv
