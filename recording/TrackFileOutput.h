#pragma once

#include "navfiles/FileContext.h"
#include "platform/AppendFile.h"
#include "recording/TrackOutput.h"

namespace korv {

// A recorder's file: a plain track file (.tr) that grows by one record per accepted point.
// Each record reaches the system in one write, so a crash or a full disk leaves at most one
// torn record at the end; opening cuts such an end back to the last whole record, so that
// the records appended after it read back. When the file was saved over meanwhile (a save
// writes a new file and renames it into place), the next record goes to the new file.
class TrackFileOutput : public TrackOutput {
public:
    explicit TrackFileOutput(FileContext context);

    bool open(const QString& path) override;
    bool append(const RoutePoint& point) override;
    void close() override { file_.close(); }
    bool isOpen() const override { return file_.isOpen(); }
    QString path() const override { return path_; }
    QString error() const override;

    // The length of the file's whole records and whatever follows the last of them (a name
    // trailer); the end of the text when the last record is torn.
    static int64_t wholeLength(const std::string& tail, int64_t fileSize, const FileContext& context);

private:
    bool cutTornEnd();

    FileContext context_;
    AppendFile file_;
    QString path_;
    QString error_;
};

} // namespace korv
