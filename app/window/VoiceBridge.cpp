/*
 * Finds the voice library at run time by trying a list of candidates, and passes each recorder
 * request to a function looked up by name in it. A successful load leaves the library in the one
 * QLibrary object that all requests share, so a load must come first; before it, and after a
 * release, requests answer false. Only a return value of 1 counts as success.
 */
#include "app/window/VoiceBridge.h"

#include "platform/Prompter.h"
#include "resources/StringCatalogue.h"
#include "resources/StringId.h"
#include "voicebridge/sonimur.h"

#include <QCoreApplication>
#include <QDir>

namespace korv {

QStringList VoiceBridge::defaultCandidates() {
    // QLibrary adds the "lib" prefix and the ".so" suffix; the bare name is searched for the
    // way the dynamic linker searches.
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return {programFolder.filePath(LibraryName),
            QDir::cleanPath(programFolder.filePath(QString::fromLatin1(InstalledFolder) +
                                                   QLatin1Char('/') + QLatin1String(LibraryName))),
            QString::fromLatin1(LibraryName)};
}

VoiceBridge::VoiceBridge(QStringList candidates) : candidates_(std::move(candidates)) {}

VoiceBridge::~VoiceBridge() { release(); }

bool VoiceBridge::load() {
    if (isLoaded())
        return true;
    // The first candidate that loads wins. After a pass without success library_ still names the
    // last candidate, so resolve() could try that one again unless isLoaded() is checked first.
    for (const QString& candidate : candidates_) {
        library_.setFileName(candidate);
        if (library_.load())
            return true;
    }
    return false;
}

bool VoiceBridge::load(Prompter& prompter) {
    if (load())
        return true;
    if (!told_) {
        told_ = true;
        prompter.warn(StringCatalogue::text(str::ProgramCaption),
                      StringCatalogue::text(str::VoiceLibraryMissing));
    }
    return false;
}

void VoiceBridge::release() {
    if (isLoaded())
        library_.unload();
}

bool VoiceBridge::createControl(const QString& voiceFile, uint32_t flags, QWidget* dialog, int x,
                                int y) {
    // resolve() would load a library that is not loaded; nothing is loaded behind the user's
    // back after start-up.
    if (!isLoaded())
        return false;
    const auto create =
        reinterpret_cast<SonimurCreateFunction>(library_.resolve("vbCreateVoiceControl"));
    if (!create)
        return false;
    // The UTF-8 bytes need a named variable because constData() points into them until create
    // returns; an empty voiceFile is passed as null.
    const QByteArray name = voiceFile.toUtf8();
    return create(dialog, flags, x, y, name.isEmpty() ? nullptr : name.constData()) == 1;
}

bool VoiceBridge::record() { return request("sonimurRec"); }

bool VoiceBridge::stop() { return request("sonimurStop"); }

bool VoiceBridge::closeControl() {
    // The result of stop is ignored, so the closing request goes out even when stopping fails, and
    // it alone decides the answer.
    stop();
    return request("sonimurOk");
}

bool VoiceBridge::request(const char* function) {
    if (!isLoaded())
        return false;
    const auto call = reinterpret_cast<SonimurRequestFunction>(library_.resolve(function));
    return call && call() == 1;
}

} // namespace korv
