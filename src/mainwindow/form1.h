#pragma once
// The main player window and the start-up window of the program.

#include "core/form1base.h"

#include <QString>

#include <memory>

namespace platform {
class CopyLink;
}

namespace cantivo {

class Form1 : public Form1Base {
public:
    // The command line: the path of one song, or empty.
    explicit Form1(QString commandLine = {});
    ~Form1() override;

    // Public procedures.
    void shownbar() override;
    void hidenbar() override;
    void settips() override;
    void refreshfiles() override;
    void filepathchange() override;
    void file1_Click() override;

    // Layouts.
    void applyLargeOrNormalLayout();
    void applyCompactLayout();
    void applyFolderArrangement();
    void applyPlaylistArrangement();

    // Song list and folder browsing.
    void dir1_Change();
    void drive1_Change();

    // Find box.
    void text2_Change();
    void text2_KeyPress(int& keyAscii);
    void text2_LostFocus();
    void Label8_Click();

    // MIDI output volume.
    int findsynth();
    void readstartvolume();

    // A song handed over by a later copy.
    void receivehandover(const QString& record);

    // The MIDI output device whose volume the sliders set.
    int mididev = 0;
    QString commandline;

private:
    void buildLeftColumn();
    void buildStatistics();
    void buildRightColumn();
    void buildPresets();
    void buildHiddenControls();
    void wireEvents();

    void Form_Load();
    void commandLineStart();
    void normalStart();
    void Form_QueryUnload(bool& cancel);
    void Form_Unload();
    void Form_Resize();
    void Form_Activate();
    void applyDisplayColour();

    std::unique_ptr<platform::CopyLink> link_;
};

} // namespace cantivo
