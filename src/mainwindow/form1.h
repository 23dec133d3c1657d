#pragma once
// The main player window and the start-up window of the program.

#include "core/form1base.h"
#include "platform/forms/commondialog.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>

namespace platform {
class CopyLink;
}

namespace cantivo {

class Form1 : public Form1Base {
public:
    // The command line: the path of one song, or empty.
    explicit Form1(QString commandLine = {});
    // The command line as the program got it, and the link of the copy that runs, which
    // the program claimed before it made the window: what later copies hand over arrives
    // through it.
    Form1(const QByteArray& commandLineBytes, std::unique_ptr<platform::CopyLink> link);
    ~Form1() override;

    // The window's picture files, in the order its building takes them.
    static QStringList pictureFiles();

    // Public procedures.
    void shownbar() override;
    void hidenbar() override;
    void settips() override;
    void refreshfiles() override;
    void filepathchange() override;
    void file1_Click() override;
    void getsonginfo() override;
    void Command19_Click() override;
    // The end of the session or a signal: the shutdown steps, without the exit question and
    // without a box. A request that comes while start-up reads the settings runs once they
    // are read.
    void endsession();

    // Layouts.
    void applyLargeOrNormalLayout() override;
    void applyCompactLayout();
    void applyFolderArrangement() override;
    void applyPlaylistArrangement() override;

    // Song list and folder browsing.
    void dir1_Change();
    void drive1_Change();

    // Find box.
    void text2_Change();
    void text2_KeyPress(int& keyAscii);
    void text2_LostFocus();
    void Label8_Click();

    // Digit time display.
    void timer3_Timer();
    void Timer4_Timer();
    // A click on any of the four digits or the colon.
    void digit_Click();

    // Position slider.
    void Slider1_MouseDown();
    void Slider1_Scroll();
    void Slider1_Change();
    void Slider1_MouseUp();

    // MIDI output volume.
    int findsynth();
    void readstartvolume();
    void setvolume() override;
    void Check1_Click();
    // The mouse on Slider2 or Slider3; other is the second of the pair.
    void volumeSlider_MouseDown(forms::Slider& slider, forms::Slider& other);
    void volumeSlider_MouseMove(forms::Slider& slider, forms::Slider& other);
    void volumeSlider_MouseUp(forms::Slider& slider, forms::Slider& other);
    void Timer6_Timer();
    // "RemVol".
    void Command14_Click();

    // Playback: the queue buttons, the sequencer reset button, the player's events and the
    // delay timer of the pause between songs.
    void Command6_Click();
    void Command9_Click();
    void SSCommand1_Click();
    void mmcontrol1_Done(std::int16_t notifyCode);
    void MMControl1_StatusUpdate();
    void MMControl1_PauseClick(bool& cancel);
    void mmcontrol1_PlayClick(bool& cancel);
    void mmcontrol1_StopClick(bool& cancel);
    void Timer1_Timer();

    // "Options...".
    void Command1_Click();

    // The playlist editor and "Open a Playlist".
    void Command13_Click();
    void Command20_Click();
    forms::CommonDialog CMDialog1{this};

    // Preset buttons: the click of preset(index), "M +", "M -", "View", "Clr All" and the
    // frame's blink.
    void preset_Click(std::int16_t index, bool value);
    void Command8_Click();
    void Command15_Click();
    void Command16_Click();
    void Command17_Click();
    void Timer2_Timer();
    // "Song Information...".
    void Command3_Click();

    // A record handed over by a later copy: a song's path, or empty to come to the front.
    void receivehandover(const QByteArray& record);
    // The hand-over inbox.
    void Timer5_Timer();

    // Current-song file commands: rename (button and F2), delete, move, note and the folder.
    void renamefile();
    void Command18_Click();
    // A key released anywhere in the window (Qt's key code).
    void Form_KeyUp(int key);
    void Command4_Click();
    void command5_Click();
    void command7_Click();
    void Command22_Click();
    void Command23_Click();
    void Command24_Click();

    // Help, Hide, Web Links, Quit and Tips.
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command2_Click();
    void Command21_Click();

    // The MIDI output device whose volume the sliders set.
    int mididev = 0;
    // 1 while the mouse button is held on a volume slider.
    std::int16_t voldrag = 0;
    QString commandline;

private:
    void buildLeftColumn();
    void buildStatistics();
    void buildRightColumn();
    void buildPresets();
    void buildHiddenControls();
    void wireEvents();
    void setupTimeDisplay();
    static QString picturePath(const QString& name);
    void wirePositionSlider();
    void wireVolume();
    void wirePlaybackEvents();
    void wirePresets();
    void wireFileCommands();
    void wireWindowCommands();
    // What follows a delete, by play mode; name is the list row that was deleted.
    void afterdelete(const QString& name);
    // Song end and player buttons.
    void commandlinesongend();
    void manualselectsongend();
    // Runs the pause between songs; true when a song started meanwhile, which then plays on.
    // The file test of songpath: a missing song is reported, forgotten and stopped.
    bool songfilefound();
    // The tray's Pause item off and its Stop item offering "Play".
    void showtrayreloaded();
    // After a "Play": whether the song plays after two yields; reports a device that does not.
    bool playsafterplay();

    // Plays a song handed over in the normal modes, from its folder or as a playlist song.
    void playhandedover(const QString& p);

    void Form_Load();
    void commandLineStart();
    void normalStart();
    void Form_QueryUnload(bool& cancel);
    void Form_Unload();
    void Form_Resize();
    void Form_Activate();

    std::unique_ptr<platform::CopyLink> link_;
    // Songs handed over and not yet taken by Timer5, oldest first: in command-line mode all of
    // them, otherwise the newest only.
    std::deque<QString> inbox_;
    bool unloading_ = false;
    // The exit question is up: a request to quit meanwhile is the same request, and the
    // question's answer decides it.
    bool askingexit_ = false;
    // What a request from outside to end the program does. Until the settings have been read
    // it waits (a shutdown would write the defaults over them); while a failing command line
    // is reported, the program ends without its settings, as it does after that message; from
    // then on the shutdown runs.
    enum class OutsideEnd { Waits, EndsUnsaved, ShutsDown };
    OutsideEnd outsideend_ = OutsideEnd::Waits;
    // The blink phase of Timer3 (0 or 1) and the animation frame of Timer4 (0 before the
    // first frame, then 1 to 30).
    int blinkphase_ = 0;
    int animationframe_ = 0;
};

} // namespace cantivo
