#pragma once

#include <QString>

namespace korv {

// The file a voice note goes to when nobody named one: the first free "Recording<n>.wav" in the
// given folder, n counting from 1. The recorder control takes it when its creator names no file,
// and the waypoint editor names it itself so that the note it records is linked.
class DefaultRecordingName {
public:
    static QString in(const QString& folder);
    // The user's documents folder.
    static QString inDocuments();
};

} // namespace korv
