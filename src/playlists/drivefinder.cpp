/*
 * Searches a drive for songs and passes the selected ones to the playlist editor. The search runs
 * inside Command2_Click: walkdrive calls back for each file, and the progress step calls DoEvents,
 * so clicks are handled while that first call is still active. The handlers communicate through
 * `searching` and `cancelsearch`, and results_ fills the visible list of names and the hidden list
 * of entries together. The window is built once and reset at each load.
 */
#include "drivefinder.h"

#include "drivewalk.h"
#include "playlisteditor.h"

#include "core/playlistentry.h"
#include "core/songnames.h"
#include "platform/clock/clock.h"
#include "platform/filelists/drivelistbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/place.h"
#include "platform/forms/runtime.h"
#include "platform/forms/windowplace.h"

#include <optional>

namespace cantivo {

using forms::place;

namespace {

const QString IdleText =
    QStringLiteral("Select a drive to catalog and hit the Find button.  Once cataloging is "
                   "complete, select the files you want to add to the playlist and click Done.");
constexpr qint64 ShowEveryMs = 250;
constexpr int FormWidth = 6300;
constexpr int FormHeight = 6240;

} // namespace

Form10::Form10() {
    setCaption(QStringLiteral("Find All MIDI Files on drive"));
    Label1 = place<forms::Label>(this, 120, 120, 6060, 495, IdleText);
    Drive1 = place<forms::DriveListBox>(this, 120, 720, 3855, 315);
    Command2 = place<forms::CommandButton>(this, 4095, 690, 2085, 375);
    List2 = place<forms::ListBox>(this, 120, 1200, 6060, 3975, forms::SortKind::Text);
    List2->setMultiSelect(forms::MultiSelect::Simple);
    Label2 = place<forms::Label>(this, 120, 5250, 6060, 255);
    Command3 =
        place<forms::CommandButton>(this, 120, 5640, 1455, 375, QStringLiteral("Select All"));
    Command4 =
        place<forms::CommandButton>(this, 1695, 5640, 1455, 375, QStringLiteral("Clear All"));
    Command1 = place<forms::CommandButton>(this, 4725, 5640, 1455, 375, QStringLiteral("Done"));
    List3 = place<forms::ListBox>(this, 120, 6300, 1335, 255, forms::SortKind::PlaylistEntry);
    List3->hide();
    // Both lists are dereferenced here, so they must have been placed first.
    results_ = std::make_unique<LinkedPlaylist>(*List2, *List3);
    Move(0, 0, FormWidth, FormHeight);
    forms::centreWindow(*this);

    Command2->Click = [this] { Command2_Click(); };
    Command3->Click = [this] { selectall(true); };
    Command4->Click = [this] { selectall(false); };
    Command1->Click = [this] { Command1_Click(); };
    OnLoad = [this] { Form_Load(); };
    OnUnload = [this](bool&) { Form_Unload(); };
}

Form10::~Form10() = default;

void Form10::Form_Load() {
    // Each opening starts with fresh controls.
    results_->clear();
    Command2->setEnabled(true);
    searching = 0;
    cancelsearch = 0;
    idle(0);
}

void Form10::Form_Unload() {
    // The close box during a search: the walk stops at its next check and adds nothing.
    if (searching == 1)
        cancelsearch = 1;
}

// Restores the controls after loading, a cancelled search or a completed one. Clearing
// cancelsearch matters: left at 1, it would end the next search at its first check.
void Form10::idle(int found) {
    for (forms::CommandButton* b : {Command1, Command3, Command4})
        b->setEnabled(true);
    Command2->setCaption(QStringLiteral("Find Files..."));
    searching = 0;
    cancelsearch = 0;
    Label1->setCaption(IdleText);
    showfound(found);
}

void Form10::showfound(int found) {
    Label2->setCaption(u' ' + QString::number(found) + QStringLiteral(" Files Found."));
}

// One button starts and cancels. The second click arrives through DoEvents within the first call,
// so it only sets the flag and returns; the walk sees the flag at its next check, and the first
// call does the tidying up.
void Form10::Command2_Click() {
    if (searching == 1) {
        cancelsearch = 1;
        return;
    }
    searching = 1;
    results_->clear();
    for (forms::CommandButton* b : {Command1, Command3, Command4})
        b->setEnabled(false);
    Command2->setCaption(QStringLiteral("Cancel Search"));
    Label1->setCaption(QStringLiteral("Searching for Files..."));
    forms::DoEvents();

    // The songs found since the lists were last drawn. They join the lists at a yield: the
    // first ones at once, later ones at most every ShowEveryMs, since each drawing sorts them
    // into the whole list.
    QStringList found;
    int count = 0;
    std::optional<qint64> shownAt;
    const auto showFound = [this, &found, &shownAt] {
        results_->add(found);
        found.clear();
        shownAt = platform::Clock::instance().nowMs();
    };
    WalkSteps steps;
    steps.cancelled = [this] { return cancelsearch == 1; };
    steps.progress = [this, &found, &shownAt, &showFound] {
        // An empty shownAt lets the first songs through at once. After a drawing at 1000 ms, a
        // yield at 1200 keeps new songs waiting and one at 1250 draws them.
        if (!found.isEmpty() &&
            (!shownAt || platform::Clock::instance().nowMs() - *shownAt >= ShowEveryMs))
            showFound();
        // Songs still waiting are counted too, so the number keeps rising between drawings.
        showfound(List2->ListCount() + static_cast<int>(found.size()));
        forms::DoEvents();
    };
    steps.file = [&found, &count](const QString& file, const QString& folder) {
        const QString name = nameform(file);
        if (isPlayable(name) && entryable(name, folder)) {
            // `count` includes the songs waiting in `found`, which the list's own row count would
            // miss, so a later showFound cannot go past the limit. Files that are not songs return
            // true and use up no room.
            if (count == forms::ListBox::MaxRows)
                return false;
            ++count;
            found << makeentry(name, folder);
        }
        return true;
    };
    // The steps hold references to the local variables above, which is sound because the walk is
    // over when this call returns.
    const WalkEnd end = walkdrive(Drive1->Drive(), steps);
    // Cancelling also discards the songs already drawn.
    if (end == WalkEnd::Cancelled) {
        results_->clear();
        idle(0);
        return;
    }
    // A full result list ends the walk with what it found.
    if (end == WalkEnd::Full)
        forms::Beep();
    // Songs found since the last yield must join before killdupes runs, so that their duplicates
    // go too and the final count is right.
    showFound();
    killdupes();
    idle(List2->ListCount());
}

void Form10::killdupes() {
    results_->killdupes();
}

void Form10::selectall(bool selected) {
    if (List2->ListCount() == 0)
        return;
    List2->hide();
    List2->setAllSelected(selected);
    List2->show();
}

// The selected entries are added before Killdupes runs, and playlistenable comes last because it
// displays the resulting number of items. The finder's four buttons stay off until Form_Load
// enables them at the next opening.
void Form10::Command1_Click() {
    Form9& editor = form9();
    editor.playlistdisable();
    for (forms::CommandButton* b : {Command1, Command2, Command3, Command4})
        b->setEnabled(false);
    if (editor.playlist().add(results_->selectedEntries()) > 0)
        forms::Beep();
    editor.Killdupes();
    editor.playlistenable();
    Unload();
}

Form10& form10() {
    // The static is only a pointer, so program exit does not run the window's destructor through
    // it.
    static Form10* finder = new Form10;
    return *finder;
}

} // namespace cantivo
