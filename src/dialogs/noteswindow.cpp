/*
 * Shows the current song's note in a window that saves its text while closing. Loading fixes the
 * path, the form and the text to compare with; savetext is the one way to the file, and what it
 * returns decides whether the closing goes on. The buttons set buttonclose before they unload,
 * which tells Form_Unload that the text is already dealt with. At the program's end a failed save
 * no longer holds the window open: the text is handed to keepunsavednote instead.
 */
#include "noteswindow.h"

#include "taskbarbutton.h"

#include "keptnote.h"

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

namespace {

// Of a note too large to edit, the window shows this much of its start.
constexpr qsizetype ShownOfTooLarge = 64 * 1024;

QString toolargenotice() {
    return QStringLiteral("This note is too large to edit here: it holds more than %1 MB. It is "
                          "left as it is. Its beginning follows.\n\n")
        .arg(MaxNoteBytes / (1024 * 1024));
}

} // namespace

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
    QFont plain = Text1->font();
    plain.setStyleStrategy(QFont::PreferNoShaping);
    Text1->setFont(plain);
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
    // The same window object serves each opening. A 1 left from the last closing by a button would
    // make the next closing by the close box skip its save.
    buttonclose = 0;
    programending_ = false;
    // Taken once here, so a song change while the window is open does not redirect the save to
    // another note.
    notepath_ = notefileof(state.songpath);
    const NoteText note = readnote(notepath_);
    toolarge_ = note.cut;
    form_ = note.form;
    // The limit counts UTF-16 units of the decoded text, not bytes of the file.
    Text1->setText(toolarge_ ? toolargenotice() + note.text.left(ShownOfTooLarge) : note.text);
    Text1->setLocked(toolarge_);
    loaded_ = Text1->Text();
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

// True means that the closing may go on, not that something was written: an emptied box also gives
// true and leaves the old file as it was.
bool Form4::savetext() {
    const QString text = Text1->Text();
    if (text.isEmpty() || toolarge_ || text == loaded_)
        return true;
    const fs::Result written = writenote(notepath_, text, form_);
    if (written.ok) {
        // The saved text becomes the new text to compare with, so a further call without an edit
        // writes nothing.
        loaded_ = text;
        return true;
    }
    const QString error = "Error Saving Note - " + written.description + ".";
    if (state.unattendedend == 0)
        dlgmsg(error, 0, "Error on Save");
    // Asked after the message box, because closeatexit can set the flag while the box is still
    // showing.
    if (!programending_)
        return false;
    keepunsavednote(notepath_, text, form_, error);
    return true;
}

// Once programending_ is set, savetext cannot return false, so Form_Unload does not cancel this
// unload.
void Form4::closeatexit() {
    programending_ = true;
    // The program's end saves the text, also while a Save that failed shows its message.
    buttonclose = 0;
    Unload();
}

void Form4::Command1_Click() {
    buttonclose = 1;
    storeposition();
    // Saved here rather than in Form_Unload, which skips the save while buttonclose is 1. Back at
    // 0 after a failure, a later closing by the close box tries again.
    if (!savetext()) {
        // The window stays open with its text, so that nothing typed is lost.
        buttonclose = 0;
        return;
    }
    Unload();
}

// Closes without savetext, so edits made since the opening or the last save are dropped.
void Form4::Command2_Click() {
    buttonclose = 1;
    storeposition();
    Unload();
}

void Form4::Command3_Click() {
    // Without this, the unload below would save an edited text and so create the deleted file
    // again.
    buttonclose = 1;
    storeposition();
    (void)fs::removeFile(notepath_);
    Unload();
}

void Form4::Form_Unload(bool& cancel) {
    if (buttonclose != 1) {
        storeposition();
        if (!savetext()) {
            // The early return also leaves curwin alone, since the window stays open.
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

namespace {

// Unloading first saves the old note and lets Form_Load read that of the song now current. If that
// save fails, the window stays with the old note and its text.
void reopen() {
    Form4& window = form4();
    if (window.Loaded() && !window.Unload())
        return;
    window.Show();
}

void close() {
    Form4& window = form4();
    if (window.Loaded())
        window.Unload();
}

void closeAtExit() {
    Form4& window = form4();
    if (window.Loaded())
        window.closeatexit();
}

} // namespace

void registernoteswindow() {
    setNotesWindow(reopen, close, closeAtExit);
}

} // namespace cantivo
