#pragma once
// A main window with songs of known length on its player, and readers of what the time
// display shows.

#include "form1fixture.h"
#include "slidermouse.h"

#include "media/mci/mmcontrol.h"
#include "platform/forms/image.h"
#include "platform/forms/imagelist.h"
#include "platform/forms/runtime.h"
#include "smfwriter/smfwriter.h"

#include <QTemporaryDir>

namespace testsupport {

class PlayerTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        makeForm();
        ASSERT_FALSE(form->ImageList1->ListImages(1).isNull())
            << "the pictures are missing: build cantivo_pictures";
    }

    // A MIDI song of lengthMs milliseconds (one tick is one millisecond).
    QString song(std::uint32_t lengthMs, const QString& name = "song.mid") {
        smf::Writer file(0, 1000);
        smf::Track& t = file.addTrack();
        t.tempo(0, 1000000);
        t.program(0, 0, 0);
        t.note(0, 400, 0, 60, 90);
        t.controller(lengthMs, 0, 7, 100);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(file.save(path));
        return path;
    }

    mci::MMControl& player() { return *form->MMControl1; }

    // Opens a song and plays it from fromMs, as the song start does.
    void play(const QString& path, std::int32_t fromMs = 0) {
        mci::MMControl& p = player();
        p.setDeviceType("Sequencer");
        p.setNotify(false);
        p.setWait(true);
        p.setFileName(path);
        p.setCommand("Open");
        if (fromMs != 0)
            p.setFrom(fromMs);
        p.setNotify(true);
        p.setWait(false);
        p.setCommand("Play");
        forms::DoEvents();
        ASSERT_EQ(p.Mode(), mci::ModePlaying);
    }
    void pause() {
        player().setNotify(false);
        player().setWait(true);
        player().setCommand("Pause");
        ASSERT_EQ(player().Mode(), mci::ModePaused);
    }
    // The open song, paused at ms.
    void pauseAt(std::int32_t ms) {
        player().setFrom(ms);
        player().setCommand("Play");
        pause();
        ASSERT_EQ(player().Position(), ms);
    }

    static int indexIn(const forms::ImageList& list, const QPixmap& picture) {
        for (int i = 1; i <= list.Count(); ++i)
            if (list.ListImages(i).cacheKey() == picture.cacheKey())
                return i;
        return 0;
    }
    // The index in ImageList1 that each digit shows.
    std::array<int, 4> digitIndexes() const {
        std::array<int, 4> out{};
        int i = 0;
        for (const forms::Image* d : {form->Tens, form->Ones, form->Tenths, form->Hundredths})
            out[static_cast<size_t>(i++)] = indexIn(*form->ImageList1, d->Picture());
        return out;
    }
    // The time as the digits show it, "mm:ss"; a blank digit reads " ", an unknown one "?".
    QString shownTime() const {
        QString out;
        for (int index : digitIndexes()) {
            if (out.size() == 2)
                out += ':';
            out += index >= 1 && index <= 30    ? QChar('0' + (index - 1) % 10)
                   : index >= 31 && index <= 33 ? QChar(' ')
                                                : QChar('?');
        }
        return out;
    }
    // The colon picture: 1 normal, 2 off, 3 and 4 the stopped blink; 0 unknown.
    int colonKind() const {
        const int index = indexIn(*form->ImageList2, form->Image1->Picture());
        return index == 0 ? 0 : (index - 1) % 4 + 1;
    }

    QTemporaryDir dir;
};

} // namespace testsupport
