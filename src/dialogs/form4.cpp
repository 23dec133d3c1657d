/*
 * Shows and edits the note of the current song. Loading reads the note and remembers its path, its
 * text and whether it was found or cut; savetext compares against these to decide whether to
 * write. The buttons set buttonclose to 1 before they unload, which tells Form_Unload that the
 * text is already dealt with. Any other close saves first, and a failed save keeps the window
 * open.
 */
#include "form4.h"

#include "taskbarbutton.h"

#include "notefile.h"

#include "assets/pictures/picturenames.h"
#include "core/dialogs.h"
#include "core/noteswindow.h"
#include "core/songfiles.h"
#include "core/windowcodes.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "platform/forms/windowplace.h"

namespace cantivo {

Form4::Form4()
    : Label1(new forms::Label(this, "Filename:")), Label2(new forms::Label(this)),
      Text1(new forms::MultiLineTextBox(this)), Command1(new forms::CommandButton(this, "Save")),
      Command2(new forms::CommandButton(this, "Cancel / OK")),
      Command3(new forms::CommandButton(this, "Delete")), Image1(new forms::Image(this)) {
    setCaption("Notes");
    Move(0, 0, 6240, 4560);
    Image1->Move(120, 120, 480, 480);
    Image1->setPicture(QPixmap(platform::AppPath() + "pictures/" + pictures::notesDecoration()));
    Label1->Move(720, 120, 855, 255);
    Label2->Move(1560, 120, 4560, 495);
    Text1->Move(120, 720, 6000, 3120);
    Command1->Move(120, 3960, 1455, 375);
    Command2->Move(2392, 3960, 1455, 375);
    Command3->Move(4665, 3960, 1455, 375);
    OnLoad = [this] { Form_Load(); };
    Activate = [this] {
        // An activation that arrives after the window closed is not the current window.
        if (Loaded())
            state.curwin = 4;
    };
    OnUnload = [this](bool& cancel) { Form_Unload(cancel); };
    Command1->Click = [this] { Command1_Click(); };
    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { Command3_Click(); };
    setwindowofcode(4, this);
}

void Form4::Form_Load() {
    forms::placeWindow(*this, state.f4left, state.f4top);
    Label2->setCaption(" " + state.songname);
    Text1->setText(QString());
    buttonclose = 0;
    // The path is fixed here, so a song change while the window is open does not send the text to
    // another song's note.
    notepath_ = notefileof(state.songpath);
    const NoteText note = readnote(notepath_);
    found_ = note.found;
    cut_ = note.cut;
    loaded_ = note.text;
    Text1->setText(note.text);
    // A note that was cut on reading is locked, since saving the shortened text would lose the
    // rest of the file.
    Text1->setLocked(cut_);
    if (state.showbar == 1)
        shownbar();
    else
        hidenbar();
}

void Form4::shownbar() {
    showwithstyle(*this, state.exstyleapp);
}

void Form4::hidenbar() {
    showwithstyle(*this, state.exstyle);
}

void Form4::storeposition() {
    state.f4top = Top();
    state.f4left = Left();
}

// Returns false only when a write was tried and failed. An empty text, a cut note or an unchanged
// one counts as success without a write, so clearing the box and saving leaves the old file as it
// is; Delete is the way to remove it.
bool Form4::savetext() {
    const QString text = Text1->Text();
    if (text.isEmpty() || cut_ || (found_ && text == loaded_))
        return true;
    const fs::Result written = writenote(notepath_, text);
    if (!written.ok) {
        dlgmsg("Error Saving Note - " + written.description + ".", 0, "Error on Save");
        return false;
    }
    // The written text becomes the new base for comparison, so a second save without changes
    // writes nothing.
    found_ = true;
    loaded_ = text;
    return true;
}

void Form4::Command1_Click() {
    buttonclose = 1;
    storeposition();
    if (!savetext()) {
        // The window stays open with its text, so that nothing typed is lost.
        buttonclose = 0;
        return;
    }
    Unload();
}

// Closes without saving: with buttonclose at 1, Form_Unload skips savetext and edits are dropped.
void Form4::Command2_Click() {
    buttonclose = 1;
    storeposition();
    Unload();
}

void Form4::Command3_Click() {
    buttonclose = 1;
    storeposition();
    (void)fs::removeFile(notepath_);
    // Form_Unload must not save here, or it would write the deleted note again.
    Unload();
}

void Form4::Form_Unload(bool& cancel) {
    if (buttonclose != 1) {
        storeposition();
        if (!savetext()) {
            cancel = true;
            return;
        }
    }
    state.curwin = 1;
}

Form4& form4() {
    static Form4* window = new Form4;
    return *window;
}

void reopennoteswindow() {
    Form4& window = form4();
    // Unloading first saves the old note, and the next load reads the one for the current song. If
    // the save fails, the window stays as it is with its unsaved text.
    if (window.Loaded() && !window.Unload())
        return;
    window.Show();
}

void closenoteswindow() {
    Form4& window = form4();
    if (window.Loaded())
        window.Unload();
}

} // namespace cantivo
