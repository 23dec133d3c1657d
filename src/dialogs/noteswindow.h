#pragma once
// The notes window: shows and edits the note of the song that was current when it opened.
// Not modal; it saves its text when it closes by its close box or by the program.

#include "notefile.h"

#include "platform/forms/form.h"
#include "state/sharedstate.h"

namespace forms {
class CommandButton;
class Image;
class Label;
class MultiLineTextBox;
} // namespace forms

namespace cantivo {

class Form4 : public forms::Form {
public:
    Form4();

    void shownbar();
    void hidenbar();

    forms::Label* Label1;
    forms::Label* Label2;
    forms::MultiLineTextBox* Text1;
    forms::CommandButton* Command1; // Save
    forms::CommandButton* Command2; // Cancel / OK
    forms::CommandButton* Command3; // Delete
    forms::Image* Image1;

    // The note file the window works on, fixed when it opened.
    QString notepath() const { return notepath_; }

    // Closes the window as the program ends. A text that cannot be written then is kept in
    // the user's state folder and said on standard error, after the error box when the
    // program does not end at a request from outside.
    void closeatexit();

private:
    void Form_Load();
    void Form_Unload(bool& cancel);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void storeposition();
    // Writes the text unless it is empty or unchanged; a failure is reported and gives false,
    // except as the program ends.
    bool savetext();

    int16 buttonclose = 0;
    QString notepath_;
    // The text as the box showed it when the window opened, so that a note that the user did
    // not change is never written again, whatever its line ends and characters.
    QString loaded_;
    // The note's encoding and line ends, which a save keeps.
    NoteForm form_;
    // A note too large to edit here shows a notice and its start, and is never written.
    bool toolarge_ = false;
    bool programending_ = false;
};

Form4& form4();
// Makes the shared module's notes-window procedures (core/noteswindow.h) work on this window.
void registernoteswindow();

} // namespace cantivo
