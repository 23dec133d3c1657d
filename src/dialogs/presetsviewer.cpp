/*
 * Edits the twelve preset slots, each a folder and a file name. Loading copies the slots from the
 * shared state into pairs of text boxes, and only OK copies them back, so Clear All changes
 * nothing stored until OK is pressed. One window object is reused, and each load refills its
 * boxes, which drops edits left by a cancelled showing. Unloading records the position for the
 * next load.
 */
#include "presetsviewer.h"

#include "assets/pictures/picturenames.h"
#include "core/windowcodes.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/place.h"
#include "platform/forms/textbox.h"
#include "platform/forms/windowplace.h"
#include "state/sharedstate.h"

namespace cantivo {

using forms::place;

Form8::Form8() {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setCaption(QStringLiteral("View Presets"));
    Image1 = place<forms::Image>(this, 720, 120, 4515, 795);
    Image1->setPicture(QPixmap(platform::AppPath() + "pictures/" + pictures::presetsBanner()));
    place<forms::Label>(this, 240, 1080, 495, 255, QStringLiteral("Preset"));
    place<forms::Label>(this, 1080, 1080, 1695, 255, QStringLiteral("Path"));
    place<forms::Label>(this, 3480, 1080, 2175, 255, QStringLiteral("Filename"));
    for (int n = 1; n <= 12; ++n) {
        // Rows lie 300 apart: slot 1 at 1440, slot 12 at 4740, so the last boxes end at 5040,
        // above the buttons at 5280. Slot numbers serve as indexes, and element 0 of both arrays
        // stays null.
        const int top = 1440 + 300 * (n - 1);
        place<forms::Label>(this, 240, top, 375, 255, QString::number(n));
        Text1[static_cast<size_t>(n)] = place<forms::TextBox>(this, 720, top, 2415, 300);
        text2[static_cast<size_t>(n)] = place<forms::TextBox>(this, 3360, top, 2415, 300);
    }
    Command1 = place<forms::CommandButton>(this, 480, 5280, 1215, 375, QStringLiteral("OK"));
    Command2 = place<forms::CommandButton>(this, 2400, 5280, 1215, 375, QStringLiteral("Cancel"));
    Command3 =
        place<forms::CommandButton>(this, 4200, 5280, 1215, 375, QStringLiteral("Clear All"));
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    Move(0, 0, 5985, 5835);
    OnLoad = [this] { Form_Load(); };
    Activate = [this] { Form_Activate(); };
    OnUnload = [this](bool&) { Form_Unload(); };
    setwindowofcode(8, this);
}

void Form8::Form_Load() {
    forms::placeWindow(*this, state.f8left, state.f8top);
    for (size_t n = 1; n <= 12; ++n) {
        Text1[n]->setText(state.presetpath[n]);
        text2[n]->setText(state.presetfile[n]);
    }
}

void Form8::Form_Activate() {
    state.curwin = 8;
}

void Form8::Command1_Click() {
    for (size_t n = 1; n <= 12; ++n) {
        // A folder typed with blanks around it is kept without them.
        const QString folder = Text1[n]->Text().trimmed();
        // A slot without a folder loses its file name too. The box is emptied before it is read
        // below, so no file name is stored without a folder; otherwise the name is stored as
        // typed, blanks included.
        if (folder.isEmpty())
            text2[n]->setText(QString());
        state.presetpath[n] = folder;
        state.presetfile[n] = text2[n]->Text();
    }
    Unload();
}

void Form8::Command2_Click() {
    Unload();
}

void Form8::Command3_Click() {
    for (size_t n = 1; n <= 12; ++n) {
        Text1[n]->setText(QString());
        text2[n]->setText(QString());
    }
}

void Form8::Form_Unload() {
    state.f8top = Top();
    state.f8left = Left();
    state.curwin = 1;
}

Form8& form8() {
    static Form8* form = new Form8;
    return *form;
}

} // namespace cantivo
