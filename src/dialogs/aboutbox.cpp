/*
 * Builds the about box once and shows it modally on request. The constructor lays out the controls
 * and hooks up the handlers; loading puts the window at the position kept in the shared state, and
 * closing writes the position back there. While the box is active curwin is 5, and unloading sets
 * it to 1.
 */
#include "aboutbox.h"

#include "assets/pictures/picturenames.h"
#include "core/help.h"
#include "core/windowcodes.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/image.h"
#include "platform/forms/label.h"
#include "platform/forms/windowplace.h"
#include "state/sharedstate.h"

namespace cantivo {

namespace {

const QString FirstBlock = QStringLiteral(
    "Cantivo is a jukebox for MIDI songs. Point it at a folder or a playlist and it plays the "
    "songs one after another, in random or alphabetical order, as previews or one at a time as "
    "you pick them, with a sequencer reset before every MIDI song so that each one sounds as "
    "its author meant.");
const QString SecondBlock = QStringLiteral(
    "MIDI songs are played by Cantivo's own sequencer through the FluidSynth software "
    "synthesizer; wave and video files play when you allow them in Options.");
const QString ThirdBlock = QStringLiteral(
    "Notes, remembered volumes, presets, playlists and the quick tips are kept in plain files "
    "beside your songs and in your own settings folder. Press Help in the main window for the "
    "whole story.");

} // namespace

Form5::Form5()
    : Image1(new forms::Image(this)), Label1(new forms::Label(this, FirstBlock)),
      Label2(new forms::Label(this, SecondBlock)), Label3(new forms::Label(this, ThirdBlock)),
      Image2(new forms::Image(this)), Command1(new forms::CommandButton(this, "OK")) {
    setWindowFlags(windowFlags() | Qt::WindowCloseButtonHint);
    setCaption("About Cantivo");
    Move(0, 0, 7065, 6345);
    Image1->Move(600, 120, 5775, 795);
    Label1->Move(240, 1080, 6615, 1455);
    Label2->Move(240, 2520, 6615, 735);
    Label3->Move(240, 3240, 6615, 1335);
    Image2->Move(2745, 4720, 1455, 1440);
    Command1->Move(360, 5160, 1335, 495);
    setDefaultButton(Command1);
    // The pictures are read from the folder beside the program when the box is constructed, so
    // later loads reuse them.
    const QString folder = platform::AppPath() + "pictures/";
    Image1->setPicture(QPixmap(folder + pictures::aboutBanner()));
    Image2->setPicture(QPixmap(folder + pictures::aboutEmblem()));
    OnLoad = [this] { Form_Load(); };
    Activate = [this] {
        // An activation that arrives after the window closed is not the current window.
        if (Loaded())
            state.curwin = 5;
    };
    Command1->Click = [this] {
        storeposition();
        Unload();
    };
    // This runs for closes that do not come from the OK button too, so the position is stored
    // either way. The flag is left alone, so this handler does not refuse the close.
    OnUnload = [this](bool&) {
        storeposition();
        state.curwin = 1;
    };
    setwindowofcode(5, this);
}

void Form5::Form_Load() {
    forms::placeWindow(*this, state.f5left, state.f5top);
}

void Form5::storeposition() {
    state.f5top = Top();
    state.f5left = Left();
}

Form5& form5() {
    // Created at the first call and not deleted here, so the pointer registered for code 5 stays
    // valid.
    static Form5* window = new Form5;
    return *window;
}

void registeraboutbox() {
    setAboutBox([] {
        Form5& box = form5();
        // A box that is still loaded is closed first, which stores its position before it is shown
        // again.
        if (box.Loaded())
            box.Unload();
        box.ShowModal();
    });
}

} // namespace cantivo
