#pragma once

#include "app/files/Registry.h"
#include "app/window/KorvantixApp.h"
#include "dashboard/ManualDeviceClock.h"
#include "platform/ScriptedFileChooser.h"
#include "platform/ScriptedPrompter.h"
#include "platform/ScriptedSaveChangesAsker.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace korv::programtest {

// The whole program as the window tests drive it: scripted questions, file dialogs and exit
// asker, a clock the test sets, and remembered paths in a registry file of the test's own.
struct ProgramRig {
    KorvantixApp& startProgram(KorvantixApp::StartOptions options) {
        store = std::make_unique<Registry>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("registry.ini")), QSettings::IniFormat));
        app = std::make_unique<KorvantixApp>(
            KorvantixApp::Services{*store, prompter, chooser, asker, clock, [] { return true; }, [] {}, &clock});
        EXPECT_TRUE(app->start(options));
        return *app;
    }

    QTemporaryDir dir;
    ScriptedPrompter prompter;
    ScriptedFileChooser chooser;
    ScriptedSaveChangesAsker asker;
    ManualDeviceClock clock;
    std::unique_ptr<Registry> store;
    std::unique_ptr<KorvantixApp> app;
};

} // namespace korv::programtest
