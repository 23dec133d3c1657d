#pragma once
// The options dialog over a main window that plays a folder of three real songs.

#include "mainwindow/playbackfixture.h"

#include "dialogs/optionsdialog.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/listbox.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "support/modalanswer.h"

namespace testsupport {

inline const QStringList ThreeSongs{"Aria.mid", "Bolero.mid", "Canon.mid"};

class OptionsTest : public PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        // The fixture has set the main window up as start-up leaves it: showing it again must
        // not run start-up.
        form->OnLoad = {};
        form->Load();
        // A new run: the dialog's flags are 0 when the program starts.
        cantivo::Form2& d = cantivo::form2();
        d.modechg = d.contchg = d.colorchg = d.largechg = 0;
        d.mediachg = d.lowerchg = d.basechg = d.tipstartchg = 0;
        d.tooltipchg = d.barchg = d.traychg = 0;
        cantivo::SharedState& s = cantivo::state;
        s.showtips = 1;
        s.confirmexit = 1;
        s.animated = 1;
        writeSongs(ThreeSongs, 60000);
        listFolder();
    }
    void TearDown() override {
        if (cantivo::form2().Loaded())
            cantivo::form2().Unload();
        // The controls of the closed dialog go.
        forms::DoEvents();
        PlaybackTest::TearDown();
    }

    // Opens the dialog, not modal, so that the test can work it.
    cantivo::Form2& open() {
        cantivo::form2().Show();
        return cantivo::form2();
    }
    cantivo::Form2& dialog() { return cantivo::form2(); }
    void ok() { dialog().Command1->press(); }
    void cancel() { dialog().Command3->press(); }
    static QStringList rows(const forms::ListBox& list) {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i)
            out << list.List(i);
        return out;
    }
    // Flips a check box as a click does.
    static void flip(forms::CheckBox* box) { box->setValue(1 - box->Value()); }

    // Plays a new pass in the play mode; what was shown before is forgotten.
    void playing(cantivo::int32 playmode) {
        startPass(playmode);
        ASSERT_EQ(form->MMControl1->Mode(), mci::ModePlaying);
        shown.clear();
    }
};

} // namespace testsupport
