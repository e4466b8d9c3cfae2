/*
 * Records each request with its kind before taking the next answer, so asked() also holds the
 * requests that found the queue empty. The three kinds share one queue, so answers must be queued
 * in the order the requests will come.
 */
#include "platform/ScriptedFileChooser.h"

namespace korv {

ScriptedFileChooser::ScriptedFileChooser(QList<QString> answers) : answers_(std::move(answers)) {}

void ScriptedFileChooser::addAnswer(const QString& path) { answers_.append(path); }

QString ScriptedFileChooser::nextAnswer() {
    return answers_.isEmpty() ? QString() : answers_.takeFirst();
}

QString ScriptedFileChooser::chooseOpen(const FileRequest& request) {
    asked_.append({Kind::Open, request});
    return nextAnswer();
}

QString ScriptedFileChooser::chooseSave(const FileRequest& request) {
    asked_.append({Kind::Save, request});
    return nextAnswer();
}

QString ScriptedFileChooser::chooseFolder(const FileRequest& request) {
    asked_.append({Kind::Folder, request});
    return nextAnswer();
}

} // namespace korv
