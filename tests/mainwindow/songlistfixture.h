#pragma once
// A main window in Manual Select whose song list shows a folder of the test's own, on the
// real player with the sequencer reset on.

#include "playbackfixture.h"

#include "platform/filelists/dirlistbox.h"
#include "platform/forms/listbox.h"
#include "support/testclock.h"

#include <QFile>
#include <QStringList>

#include <functional>

namespace testsupport {

class SongListTest : public PlaybackTest {
protected:
    void SetUp() override {
        PlaybackTest::SetUp();
        // A folder change plays nothing.
        cantivo::state.playmode = 2;
    }

    QString path(const QString& name) const { return dir.filePath(name); }
    // An empty file: listed by its name, but no song.
    void touch(const QString& name) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
        f.write(bytes);
    }
    // What a file of the folder holds, "(missing)" when there is none.
    QByteArray contents(const QString& name) const {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    }
    // Songs of a minute each, then the folder in the folder list; what the folder change
    // records among the recent songs is forgotten.
    void showSongs(const QStringList& names) {
        writeSongs(names, 60000);
        showFolder();
        forgetRecentSongs();
    }
    // Runs fn once while the sequencer reset plays its file.
    void duringTheReset(std::function<void()> fn) {
        clock().schedule(clock().nowMs() + 1, std::move(fn));
    }
    // A click on a row while the reset runs: the song list ignores it, as busy is 1.
    void clickDuringTheReset(int row) {
        duringTheReset([this, row] {
            EXPECT_EQ(cantivo::state.busy, 1);
            form->File1->setListIndex(row);
        });
    }
    static QStringList rows(const forms::ListBox& list) {
        QStringList out;
        for (int i = 0; i < list.ListCount(); ++i)
            out << list.List(i);
        return out;
    }
    int rowOf(const QString& text) const {
        return static_cast<int>(rows(*form->File1).indexOf(text));
    }
    // The song the player has open and plays.
    QString playing() const {
        return form->MMControl1->Mode() == mci::ModePlaying ? form->MMControl1->FileName()
                                                            : QString();
    }
};

} // namespace testsupport
