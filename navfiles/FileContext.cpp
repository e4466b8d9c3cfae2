/*
 * Fills a context from the running system's time zone, documents folder and clock.
 */
#include "navfiles/FileContext.h"

#include <QDateTime>
#include <QStandardPaths>

namespace korv {

FileContext FileContext::system() {
    FileContext context;
    context.calendar = LocalCalendar::system();
    QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // HandheldPath appends the rest of a path without a leading slash, so the folder must end with
    // one.
    if (!documents.endsWith(QLatin1Char('/')))
        documents += QLatin1Char('/');
    context.documentsFolder = documents.toStdString();
    context.now = [] { return QDateTime::currentSecsSinceEpoch(); };
    return context;
}

} // namespace korv
