#pragma once
// What the shared module and the other windows see of the main window: its controls by the
// names every part of the program uses, and its public procedures. The main window builds the
// controls and fills these members.

#include "platform/forms/form.h"

#include <array>

namespace forms {
class CommandButton;
class CheckBox;
class Frame;
class Image;
class ImageList;
class Label;
class Line;
class ListBox;
class MultiLineTextBox;
class Panel;
class Slider;
class TextBox;
class Timer;
class ToggleButton;
class DriveListBox;
class DirListBox;
} // namespace forms

namespace mci {
class MMControl;
}

namespace cantivo {

class Form1Base : public forms::Form {
public:
    // The main window's layouts give its outer sizes.
    Form1Base() : forms::Form(forms::SizeKind::Outer) {}

    // Public procedures.
    virtual void shownbar() = 0;
    virtual void hidenbar() = 0;
    virtual void settips() = 0;
    virtual void refreshfiles() = 0;
    virtual void filepathchange() = 0;
    virtual void file1_Click() = 0;
    // Fills the song-text box from the current song's file.
    virtual void getsonginfo() = 0;
    // Sends the two volume sliders to the MIDI output device.
    virtual void setvolume() = 0;
    // The window's width, list widths and song-text box of the normal or the large display.
    virtual void applyLargeOrNormalLayout() = 0;
    // The right-hand column of folder mode or of playlist mode.
    virtual void applyFolderArrangement() = 0;
    virtual void applyPlaylistArrangement() = 0;
    // "Next" of the compact window: plays the oldest song handed over meanwhile.
    virtual void Command19_Click() = 0;

    // Left column.
    forms::Image* Image2 = nullptr;
    forms::CommandButton* Command14 = nullptr;
    forms::Panel* SSPanel1 = nullptr;
    forms::Image* Tens = nullptr;
    forms::Image* Ones = nullptr;
    forms::Image* Image1 = nullptr;
    forms::Image* Tenths = nullptr;
    forms::Image* Hundredths = nullptr;
    forms::Slider* Slider1 = nullptr;
    forms::Slider* Slider2 = nullptr;
    forms::Slider* Slider3 = nullptr;
    forms::CommandButton* SSCommand1 = nullptr;
    mci::MMControl* MMControl1 = nullptr;
    forms::Label* Label16 = nullptr;
    forms::CheckBox* Check1 = nullptr;
    forms::Panel* Shape2 = nullptr;
    forms::Label* Label1 = nullptr;
    forms::Label* Label2 = nullptr;
    forms::Label* Label3 = nullptr;
    forms::Label* Label4 = nullptr;
    forms::Label* Label5 = nullptr;
    forms::Label* Label6 = nullptr;
    forms::Label* Label9 = nullptr;
    forms::Label* Label10 = nullptr;
    forms::Label* Label12 = nullptr;
    forms::Label* Label13 = nullptr;
    forms::CommandButton* Command9 = nullptr;
    forms::CommandButton* Command1 = nullptr;
    forms::CommandButton* Command6 = nullptr;
    forms::CommandButton* Command2 = nullptr;
    forms::CommandButton* Command11 = nullptr;
    forms::CommandButton* Command10 = nullptr;
    forms::CommandButton* Command21 = nullptr;

    // Right column.
    forms::DriveListBox* Drive1 = nullptr;
    forms::DirListBox* Dir1 = nullptr;
    forms::CommandButton* Command13 = nullptr;
    forms::CommandButton* Command20 = nullptr;
    forms::Image* Image5 = nullptr;
    forms::Label* Label8 = nullptr;
    forms::TextBox* text2 = nullptr;
    forms::ListBox* File1 = nullptr;
    forms::Frame* Frame2 = nullptr;
    forms::Label* Label14 = nullptr;
    forms::Label* Label7 = nullptr;
    forms::MultiLineTextBox* Text1 = nullptr;
    forms::Image* Image4 = nullptr;
    forms::CommandButton* Command4 = nullptr;
    forms::CommandButton* Command5 = nullptr;
    forms::CommandButton* Command3 = nullptr;
    forms::CommandButton* Command18 = nullptr;
    forms::CommandButton* Command24 = nullptr;
    forms::CommandButton* Command7 = nullptr;
    forms::CommandButton* Command12 = nullptr;

    // Presets frame.
    forms::CommandButton* Command8 = nullptr;
    forms::CommandButton* Command15 = nullptr;
    forms::CommandButton* Command16 = nullptr;
    forms::CommandButton* Command17 = nullptr;
    std::array<forms::ToggleButton*, 13> preset{}; // 1 to 12

    // Below the visible area.
    forms::CommandButton* Command22 = nullptr;
    forms::CommandButton* Command23 = nullptr;
    forms::CommandButton* Command19 = nullptr;
    forms::Label* Label15 = nullptr;
    forms::ListBox* List1 = nullptr;
    forms::ListBox* List2 = nullptr;
    forms::ListBox* List3 = nullptr;

    // Lines switched by the layouts.
    forms::Line* Line1 = nullptr;
    forms::Line* Line2 = nullptr;
    forms::Line* Line5 = nullptr;

    // Timers and picture lists.
    forms::Timer* Timer1 = nullptr;
    forms::Timer* Timer2 = nullptr;
    forms::Timer* Timer3 = nullptr;
    forms::Timer* Timer4 = nullptr;
    forms::Timer* Timer5 = nullptr;
    forms::Timer* Timer6 = nullptr;
    forms::ImageList* ImageList1 = nullptr;
    forms::ImageList* ImageList2 = nullptr;
    forms::ImageList* ImageList3 = nullptr;
};

// The main window, once it exists.
Form1Base& form1();
void setForm1(Form1Base* form);
// Whether the main window exists yet.
bool hasForm1();

} // namespace cantivo
