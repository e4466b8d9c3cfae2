#pragma once

#include "platform/FileChooser.h"

#include <QList>
#include <QString>

namespace korv {

// A file chooser without a screen: every request is recorded, and the answers come from a
// queue set beforehand. A request after the queue has run dry is cancelled (empty answer).
class ScriptedFileChooser : public FileChooser {
public:
    enum class Kind { Open, Save, Folder };

    struct Asked {
        Kind kind;
        FileRequest request;
    };

    explicit ScriptedFileChooser(QList<QString> answers = {});

    void addAnswer(const QString& path);

    QString chooseOpen(const FileRequest& request) override;
    QString chooseSave(const FileRequest& request) override;
    QString chooseFolder(const FileRequest& request) override;

    const QList<Asked>& asked() const { return asked_; }

private:
    QString nextAnswer();

    QList<QString> answers_;
    QList<Asked> asked_;
};

} // namespace korv
