#pragma once
// The drive finder: walks a whole drive for songs and hands the ones the user selects to the
// playlist editor.

#include "core/linkedplaylist.h"
#include "platform/forms/form.h"
#include "state/sharedstate.h"

#include <memory>

namespace forms {
class CommandButton;
class DriveListBox;
class Label;
class ListBox;
} // namespace forms

namespace cantivo {

class Form10 : public forms::Form {
public:
    Form10();
    ~Form10() override;

    forms::Label* Label1 = nullptr;
    forms::DriveListBox* Drive1 = nullptr;
    forms::CommandButton* Command2 = nullptr; // Find Files... / Cancel Search
    forms::ListBox* List2 = nullptr;
    forms::Label* Label2 = nullptr;
    forms::CommandButton* Command3 = nullptr; // Select All
    forms::CommandButton* Command4 = nullptr; // Clear All
    forms::CommandButton* Command1 = nullptr; // Done
    // The entries of the songs found, row for row beside their names in List2.
    forms::ListBox* List3 = nullptr;

    int16 searching = 0;
    int16 cancelsearch = 0;

private:
    void Form_Load();
    void Form_Unload();
    void Command2_Click();
    void Command1_Click();
    void killdupes();
    // Select All and Clear All.
    void selectall(bool selected);
    void idle(int found);
    void showfound(int found);

    std::unique_ptr<LinkedPlaylist> results_;
};

// The finder, built on first use.
Form10& form10();

} // namespace cantivo
