#pragma once
// The options dialog "Cantivo Options": every user option as check boxes, option buttons and
// two number boxes. "OK" applies the changes; "Cancel" and the close box discard them.
//
// The dialog is one object for the whole run. Its controls exist only while it is open; its
// change flags are members of the object and keep their values into the next opening.

#include "platform/forms/dialogform.h"
#include "state/sharedstate.h"

#include <QHash>

#include <array>

namespace forms {
class CheckBox;
class CommandButton;
class Frame;
class Image;
class Label;
class Line;
class OptionButton;
class TextBox;
} // namespace forms

namespace cantivo {

class Form2 : public forms::DialogForm {
public:
    Form2();

    // Controls, while the dialog is loaded.
    forms::Image* Image1 = nullptr;
    forms::Label* Label5 = nullptr;
    forms::Frame* Frame1 = nullptr;
    forms::OptionButton* Option1 = nullptr; // Random
    forms::OptionButton* Option2 = nullptr; // Alpha
    forms::CheckBox* Check7 = nullptr;      // reverse
    forms::Label* Label3 = nullptr;
    forms::OptionButton* Option3 = nullptr; // Manual
    forms::OptionButton* Option6 = nullptr; // Preview
    forms::TextBox* Text2 = nullptr;        // preview time
    forms::Label* Label2 = nullptr;
    forms::Frame* Frame5 = nullptr;
    std::array<forms::OptionButton*, 4> Option5{}; // 1 XG, 2 GS, 3 GM
    forms::Frame* Frame3 = nullptr;
    std::array<forms::OptionButton*, 3> Option4{}; // 1 Path, 2 Path/Name
    forms::Frame* Frame6 = nullptr;
    forms::OptionButton* Option10 = nullptr; // Folder-Based
    forms::OptionButton* Option11 = nullptr; // Playlist-Based
    forms::Frame* Frame2 = nullptr;
    forms::CheckBox* Check1 = nullptr; // Auto-Reset
    forms::CheckBox* Check2 = nullptr; // Auto-Repeat
    forms::CheckBox* Check3 = nullptr; // Auto-Hide
    forms::CheckBox* Check8 = nullptr; // Auto-Notes
    forms::CheckBox* Check6 = nullptr; // continuous
    forms::Label* Label4 = nullptr;
    forms::CheckBox* Check12 = nullptr; // Lowercase Files
    forms::CheckBox* Check16 = nullptr; // System Tray Icon
    forms::CheckBox* Check9 = nullptr;  // More Media Types
    forms::CheckBox* Check11 = nullptr; // Animation
    forms::CheckBox* Check13 = nullptr; // Confirm Program Exit
    forms::CheckBox* Check10 = nullptr; // Large Display
    forms::CheckBox* Check5 = nullptr;  // Show Tips at Startup
    forms::CheckBox* Check14 = nullptr; // Show Tooltips
    forms::CheckBox* Check17 = nullptr; // Show in Taskbar
    forms::Frame* Frame4 = nullptr;
    forms::OptionButton* Option7 = nullptr; // Green
    forms::OptionButton* Option8 = nullptr; // Orange
    forms::OptionButton* Option9 = nullptr; // Red
    forms::Frame* Frame7 = nullptr;
    forms::CheckBox* Check15 = nullptr; // Msg Box Beeps
    std::array<forms::Line*, 5> Line{}; // 1 to 4
    forms::CheckBox* Check4 = nullptr;  // Delay Between Songs
    forms::TextBox* Text1 = nullptr;    // delay time
    forms::Label* Label1 = nullptr;
    forms::CommandButton* Command5 = nullptr; // Kill Note Files
    forms::CommandButton* Command6 = nullptr; // Kill Vol.Settings Files
    forms::CommandButton* Command1 = nullptr; // OK
    forms::CommandButton* Command3 = nullptr; // Cancel
    forms::CommandButton* Command4 = nullptr; // Help
    forms::CommandButton* Command2 = nullptr; // About Cantivo...

    // Change flags: which options were changed while the dialog was open.
    int32 modechg = 0;
    int32 contchg = 0;
    int32 colorchg = 0;
    int32 largechg = 0;
    int16 mediachg = 0;
    int16 lowerchg = 0;
    int16 basechg = 0;
    int16 tipstartchg = 0;
    int16 tooltipchg = 0;
    int16 barchg = 0;
    int16 traychg = 0;

    // Handlers.
    void Command1_Click(); // OK
    void Command3_Click(); // Cancel
    void Command4_Click(); // Help
    void Command2_Click(); // About
    void command5_Click(); // Kill Note Files
    void Command6_Click(); // Kill Vol.Settings Files
    void text1_KeyPress(int& keyAscii);
    void Text2_KeyPress(int& keyAscii);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void buildControls();
    void buildModeFrames();
    void buildProgramOptions();
    void buildLowerRows();
    void wireHandlers();
    void setHelpTopic(QWidget* control, int topic);

    void Form_Load();
    void loadChecks();
    void loadPlayMode();
    void Form_Unload();
    void storePosition();

    // One play-mode option chosen: modechg and the enabled states of its dependent controls.
    void playModeClick(bool reverse, bool preview, bool continuous);
    void check4_Click();
    // The click on the tray or taskbar box: at least one of the two stays checked.
    void trayOrBarClick(forms::CheckBox* clicked, int16& flag);

    // Deletes every side file of the current folder with the extension, after asking.
    void killsidefiles(const QString& extension, const QString& question);

    // The steps of "OK" after the tray and taskbar.
    void applyBaseMode();
    void applyColour();
    void applyAnimation();
    void applyLargeDisplay();
    void applyMediaTypes();
    void applyDelay();
    void applyPresetsAndReset();
    // The play mode, and the restart of the play queue when a change calls for it; ends with
    // the dialog unloaded.
    void applyPlayMode();
    void restartQueue(const QString& modeCaption, bool withCaptions);

    // Everything the dialog shows lies on this child, made anew at each loading.
    QWidget* canvas_ = nullptr;
    QHash<QObject*, int> helpTopics_;
};

// The options dialog, made on first use.
Form2& form2();

} // namespace cantivo
