// The tooltips of the main window, on or off with the tooltips option.
#include "form1.h"

#include "media/mci/mmcontrol.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/slider.h"
#include "platform/forms/textbox.h"
#include "state/sharedstate.h"

#include <utility>
#include <vector>

namespace cantivo {

// Sets or clears the main window's tooltips in one pass over a table. A row pairs one text with
// the controls that share it, such as a caption label and the field beside it, and the loops below
// write that text or an empty one to each control. The option is read only during the call, so a
// change of state.showtips takes effect when this runs again. Form_Load calls it after the
// settings are read, so that the saved option counts and not the start default.
void Form1::settips() {
    // The table is built anew on each call from the control pointers as they are then, so the
    // controls must already exist. A control listed in two rows would keep the text of the later
    // one.
    const std::vector<std::pair<std::vector<QWidget*>, const char*>> tips = {
        {{Command14}, "Remember volume setting for this file"},
        {{Slider2}, "Left Volume (.mid/.rmi only)"},
        {{Slider3}, "Right Volume (.mid/.rmi only)"},
        {{Check1, Label16}, "Lock volume sliders"},
        {{Command22}, "Go to folder containing this song"},
        {{Command23}, "Explore at location of current song"},
        {{Command19}, "Play next queued song"},
        {{Label7}, "Shows text in MIDI file"},
        {{MMControl1}, "Play, pause, stop controls"},
        {{Label3, Label4}, "Songs remaining to be played"},
        {{Dir1}, "Set directory"},
        {{Drive1}, "Set drive"},
        {{Command12}, "Show Cantivo web links"},
        {{Command3}, "Shows text in current MIDI file"},
        {{Command13}, "Click for playlist editor"},
        {{Command20}, "Click to load a playlist"},
        {{Label5, Label6}, "Length of current song"},
        {{Command4}, "Delete current file"},
        {{Command18}, "Rename current file"},
        {{Command5}, "Move current file to another folder"},
        {{Command2}, "Quit the program"},
        {{Command10}, "Get Help"},
        {{Command11}, "Minimize to system tray"},
        {{Command21}, "Show Quicktips"},
        {{Label1, Label2}, "Total songs in list"},
        {{Label12, Label13}, "Amount of song played"},
        {{Label8, text2}, "Enter filename to find in list"},
        {{File1}, "Click a file to play"},
        {{Command24}, "Explore from current directory"},
        {{Slider1}, "Sets playback position"},
        {{Command6}, "Resets playback to start of list"},
        {{Command9}, "Play next song in list"},
        {{Command1}, "Set program options"},
        {{Label9, Label10}, "Click Options to change mode"},
        {{SSCommand1}, "Resets MIDI Sequencer"},
        {{Tens, Ones, Tenths, Hundredths}, "Click to toggle time played/remaining"},
        {{Image2}, "Click Options to toggle animation"},
        {{Command7}, "Enter/edit note on current song"},
        {{Command8}, "Click to set a preset"},
        {{Command15}, "Click to clear a preset"},
        {{Command16}, "View all presets"},
        {{Command17}, "Clear all presets"},
    };
    // Any showtips value other than 1 counts as off. An empty text removes a tip set earlier, so
    // with showtips 0 both Label5 and Label6 lose theirs.
    for (const auto& [controls, tip] : tips)
        for (QWidget* control : controls)
            control->setToolTip(state.showtips == 1 ? QString(tip) : QString());
}

} // namespace cantivo
