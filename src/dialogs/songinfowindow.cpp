/*
 * Reads the current song's file and shows its size, MIDI header and texts. The work is done on
 * activation, in steps that let waiting events run in between. During such a pause the window may
 * be closed or activated again, so every scan carries a number and gives up once it is outdated.
 * Texts are collected in strings first and reach the boxes only when the search is over.
 */
#include "songinfowindow.h"

#include "assets/pictures/picturenames.h"
#include "core/songbytes.h"
#include "core/songtext/textsearch.h"
#include "core/windowcodes.h"
#include "platform/apppath/apppath.h"
#include "platform/convert/filenames.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/runtime.h"
#include "platform/forms/textbox.h"
#include "platform/forms/windowplace.h"
#include "state/sharedstate.h"

#include <QPixmap>

#include <cmath>

namespace cantivo {

namespace {

forms::Label* label(QWidget* parent, const char* caption, int left, int top, int width,
                    int height) {
    auto* l = new forms::Label(parent, QString::fromLatin1(caption));
    l->Move(left, top, width, height);
    return l;
}

// Types 1 to 5 have a box each; every later type goes to the sixth.
int boxOf(int type) {
    // Type 3 goes to box 3, for example, while types 6 and 9 share box 6.
    return type < 6 ? type : 6;
}

} // namespace

Form3::Form3()
    : Image1(new forms::Image(this)), Label3(label(this, "File:", 240, 1200, 375, 255)),
      text2(new forms::TextBox(this)), Label1(label(this, "File Size:", 240, 1440, 735, 255)),
      Label2(label(this, "", 960, 1440, 4095, 255)),
      Label12(label(this, "MIDI Type:", 5040, 1200, 1455, 255)),
      Label13(label(this, "", 6480, 1200, 975, 255)),
      Label4(label(this, "Number of Tracks:", 5040, 1440, 1455, 255)),
      Label5(label(this, "", 6480, 1440, 975, 255)),
      Label6(label(this, "General Text:", 240, 1800, 2415, 255)),
      Label7(label(this, "Copyright Text:", 2760, 1800, 2295, 255)),
      Label8(label(this, "Track Names:", 5160, 1800, 2295, 255)),
      Label9(label(this, "Instrument Names:", 240, 3600, 2415, 255)),
      Label10(label(this, "Song Lyrics:", 2760, 3600, 2295, 255)),
      Label11(label(this, "Markers, Cues, Misc.", 5160, 3600, 2295, 255)),
      Command1(new forms::CommandButton(this, "OK")) {
    setCaption(QStringLiteral("Information"));
    Move(0, 0, 7680, 6075);
    Image1->Move(1080, 0, 5550, 990);
    Image1->setPicture(QPixmap(platform::AppPath() + "pictures/" + pictures::songInfoBanner()));
    text2->Move(600, 1200, 4215, 255);
    text2->setReadOnly(true);
    // Entry 0 is a filler, so that k is the same box number that boxOf returns. The left column,
    // boxes 1 and 4, is the wider one: k % 3 is 1 just for these.
    const int boxes[7][2] = {{0, 0},      {240, 2040},  {2760, 2040}, {5160, 2040},
                             {240, 3840}, {2760, 3840}, {5160, 3840}};
    for (int k = 1; k <= 6; ++k) {
        Text1[k] = new forms::MultiLineTextBox(this);
        Text1[k]->Move(boxes[k][0], boxes[k][1], k % 3 == 1 ? 2415 : 2295, 1455);
        Text1[k]->setLocked(true);
    }
    Command1->Move(3300, 5520, 1215, 375);
    setDefaultButton(Command1);

    OnLoad = [this] { Form_Load(); };
    // An activation that arrives after the unload must neither start a scan nor make this the
    // current window.
    Activate = [this] {
        if (Loaded())
            Form_Activate();
    };
    OnUnload = [this](bool&) { Form_Unload(); };
    Command1->Click = [this] { Command1_Click(); };
    setwindowofcode(3, this);
}

void Form3::Form_Load() {
    forms::placeWindow(*this, state.f3left, state.f3top);
}

void Form3::Form_Activate() {
    state.curwin = 3;
    // Taking a new number outdates any scan still waiting in a yield. If scan 1 is waiting when an
    // activation starts scan 2, scan 1 later compares 1 with 2 and stops.
    const std::uint64_t scan = ++newestscan_;
    // A scan that resumes after a yield goes on only while it is the newest and the window is
    // still loaded.
    auto current = [this, scan] { return scan == newestscan_ && Loaded(); };
    // After a false answer the caller has to return without writing to the window, as a newer scan
    // may have filled it.
    auto yield = [&] {
        forms::DoEvents();
        return current();
    };

    text2->setText(convert::shownName(state.songname));
    text2->setToolTipText(state.songpath.toLower());
    Label3->setToolTipText(state.songpath.toLower());
    // Nothing of the song shown before stays, whatever this reading gives.
    for (forms::Label* value : {Label2, Label5, Label13})
        value->setCaption(QString());
    SongBytes file(state.songpath);
    for (int k = 1; k <= 6; ++k)
        Text1[k]->setText(QString());
    if (!file.ok()) {
        // The size, type and track count were emptied above and stay empty beside this message.
        Text1[1]->setText(QStringLiteral("Error Encountered!"));
        return;
    }
    Label2->setCaption(QString::number(file.size()) + QStringLiteral(" bytes"));
    if (!yield())
        return;

    const songtext::MidiHeader header = songtext::midiHeader(file);
    // Without a header both values show a question mark, and the search for texts still runs.
    Label5->setCaption(header.found ? QString::number(header.tracks) : QStringLiteral("?"));
    Label13->setCaption(header.found ? QString::number(header.format) : QStringLiteral("?"));

    std::array<std::string, 7> texts;
    // Both callbacks pass on the answer of yield, so the search learns when its scan is outdated.
    // Its own ending does not tell whether it finished, which is why current() is asked once more
    // before the boxes are filled.
    songtext::searchTexts(
        file,
        [&](const songtext::FoundText& t) {
            songtext::appendText(texts[boxOf(t.type)], t, songtext::LyricDash::Always);
            return yield();
        },
        yield);
    if (!current())
        return;
    // Latin-1 turns each byte into one character, so no byte is rejected. The length is passed
    // along, so a zero byte inside a text does not cut it short.
    for (int k = 1; k <= 6; ++k)
        Text1[k]->setText(
            QString::fromLatin1(texts[k].data(), static_cast<qsizetype>(texts[k].size())));
}

// Rounds to the nearest whole number where a plain cast would cut off the fraction: 120.6 is
// stored as 121, not 120.
void Form3::recordPosition() {
    state.f3top = static_cast<int32>(std::lround(Top()));
    state.f3left = static_cast<int32>(std::lround(Left()));
}

void Form3::Command1_Click() {
    recordPosition();
    Unload();
}

// Records the position here as well, for closings that do not come through the OK button.
void Form3::Form_Unload() {
    recordPosition();
    state.curwin = 1;
}

Form3& form3() {
    static Form3* window = new Form3;
    return *window;
}

} // namespace cantivo
