/*
 * Opens the shared library in KORV_BIN_DIR and turns its five entry points into typed function
 * pointers that tests call directly.
 */
#pragma once

// The built libsonimur.so, loaded and looked up by name the way the program does.

#include "voicebridge/sonimur.h"

#include <QLibrary>
#include <QString>

#include <gtest/gtest.h>

namespace korv::test {

struct SonimurLibrary {
    QLibrary library{QStringLiteral(KORV_BIN_DIR "/libsonimur.so")};
    SonimurCreateFunction create = nullptr;
    SonimurRequestFunction rec = nullptr;
    SonimurRequestFunction play = nullptr;
    SonimurRequestFunction stop = nullptr;
    SonimurRequestFunction ok = nullptr;

    // False when the library cannot be opened or a name is missing; pointers found by then stay
    // set.
    bool load() {
        if (!library.load())
            return false;
        // The lookup knows names only, so the types in sonimur.h must match the built library.
        create = reinterpret_cast<SonimurCreateFunction>(library.resolve("vbCreateVoiceControl"));
        rec = reinterpret_cast<SonimurRequestFunction>(library.resolve("sonimurRec"));
        play = reinterpret_cast<SonimurRequestFunction>(library.resolve("sonimurPlay"));
        stop = reinterpret_cast<SonimurRequestFunction>(library.resolve("sonimurStop"));
        ok = reinterpret_cast<SonimurRequestFunction>(library.resolve("sonimurOk"));
        return create && rec && play && stop && ok;
    }
};

} // namespace korv::test
