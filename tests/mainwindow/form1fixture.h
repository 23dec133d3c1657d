#pragma once
// A main window for tests, built fresh with a clean shared state. Ending the program is
// turned into an exception that the test can expect.

#include "mainwindow/form1.h"
#include "platform/forms/runtime.h"
#include "state/sharedstate.h"
#include "tray/trayform.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

struct ProgramEnded {};

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override {
        cantivo::state = cantivo::SharedState{};
        forms::setEndHandler([] { throw ProgramEnded{}; });
    }
    void TearDown() override {
        cantivo::closetrayform();
        form.reset();
        forms::setEndHandler({});
    }
    // Builds the window; with load, runs its start-up as the program does.
    cantivo::Form1& makeForm(bool load = false, const QString& commandLine = {}) {
        form = std::make_unique<cantivo::Form1>(commandLine);
        if (load)
            form->Load();
        return *form;
    }

    std::unique_ptr<cantivo::Form1> form;
};

} // namespace testsupport
