#pragma once

#include <QString>

namespace korv {

// The file a control records to when its creator names none: the first free "Recording<n>.wav"
// in the given folder, n counting from 1.
class DefaultRecordingName {
public:
    static QString in(const QString& folder);
    // The user's documents folder.
    static QString inDocuments();
};

} // namespace korv
