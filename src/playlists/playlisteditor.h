#pragma once
// The playlist editor: browses folders, adds their songs to the main window's playlist and
// removes them, auditions a song in its own player, saves and opens playlist files, and
// hands the playlist back to the main window when it closes.

#include "core/linkedplaylist.h"
#include "platform/forms/commondialog.h"
#include "platform/forms/form.h"
#include "state/sharedstate.h"

#include <QStringList>

#include <memory>

namespace forms {
class CommandButton;
class DirListBox;
class DriveListBox;
class Label;
class ListBox;
} // namespace forms

namespace mci {
class MMControl;
}

namespace cantivo {

class Form9 : public forms::Form {
public:
    Form9();
    ~Form9() override;

    // Public procedures.
    void settips();
    // Hands the playlist back to the main window.
    void formfinish();
    // Adds files of the folder shown to the playlist; a file that does not fit beeps.
    void addtolist(const QStringList& fnames);
    void Killdupes();
    void playlistdisable();
    void playlistenable();
    void refreshem();

    // The playlist: the names in List2 beside the main window's entries.
    LinkedPlaylist& playlist() { return *playlist_; }

    forms::DriveListBox* Drive1 = nullptr;
    forms::DirListBox* Dir1 = nullptr;
    forms::ListBox* List1 = nullptr;
    forms::Label* Label10 = nullptr;
    forms::ListBox* List2 = nullptr;
    forms::Label* Label11 = nullptr;
    forms::CommandButton* Command2 = nullptr; // Add
    forms::CommandButton* Command7 = nullptr; // Add All
    forms::CommandButton* Command3 = nullptr; // Remove
    forms::CommandButton* Command6 = nullptr; // Remove All
    forms::CommandButton* Command5 = nullptr; // Open
    forms::CommandButton* Command4 = nullptr; // Save
    forms::CommandButton* Command8 = nullptr; // Find All
    forms::CommandButton* Command1 = nullptr; // Done
    mci::MMControl* MMControl1 = nullptr;
    forms::CommonDialog CommonDialog1{this};

    // 1 while the load moves the folder lists to the remembered folder.
    int16 inload = 0;

private:
    void Form_Load();
    void Form_Unload();
    void drive1_Change();
    void dir1_Change();
    void list1_Click();
    void list1_DblClick();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void command5_Click();
    void Command6_Click();
    void command7_Click();
    void Command8_Click();
    void mmcontrol1_PlayClick(bool& cancel);
    void mmcontrol1_StopClick();
    void mmcontrol1_Done(std::int16_t notifyCode);
    // Stops and closes the audition player, its buttons off but Play as given.
    void closeaudition(bool playEnabled);
    // Shows a folder in the folder list; a folder that cannot be read brings the drive
    // error and the drive list back to the folder still shown.
    void showfolder(const QString& folder);
    void showcounts();

    std::unique_ptr<LinkedPlaylist> playlist_;
};

// The editor, built on first use.
Form9& form9();

} // namespace cantivo
