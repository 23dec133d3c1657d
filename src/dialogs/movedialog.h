#pragma once
// The move-file dialog: moves the current song to a folder chosen with a drive, folder and
// file list, remembered in movetodir. Modal.

#include "platform/forms/dialogform.h"

namespace forms {
class CommandButton;
class DirListBox;
class DriveListBox;
class FileListBox;
class Frame;
class Label;
class TextBox;
} // namespace forms

namespace cantivo {

class Form6 : public forms::DialogForm {
public:
    Form6();

    // Shows the dialog for the current song. A dialog left loaded after a failed move keeps
    // its destination but reads its source anew.
    void showforcurrentsong();

    forms::Frame* Frame1;
    forms::Label* Label1;
    forms::Frame* Frame2;
    forms::TextBox* Text1;
    forms::DriveListBox* Drive1;
    forms::DirListBox* Dir1;
    forms::FileListBox* File1;
    forms::CommandButton* Command1; // OK - Move It
    forms::CommandButton* Command2; // Cancel - Don't Move

private:
    void Form_Load();
    // The file to move and the destination built from it; false (and the dialog closed) when
    // a bare command-line name is not in the current folder.
    bool readsource();
    void dir1_Change();
    void drive1_Change();
    void Command1_Click();
    void updatemainwindow();
    void storeposition();

    // The name of the file to move, fixed when the source was read.
    QString srcname;
    QString srcdir;
    QString olddrive;
};

Form6& form6();

} // namespace cantivo
