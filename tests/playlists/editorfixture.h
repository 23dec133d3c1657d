#pragma once
// A main window in playlist mode and Manual Select on the real player, and the playlist editor over
// two folders of songs of the test's own, "one" and "two".

#include "mainwindow/songlistfixture.h"

#include "core/linkedplaylist.h"
#include "core/playlistentry.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/listbox.h"
#include "platform/forms/runtime.h"
#include "playlists/playlisteditor.h"
#include "support/modalanswer.h"
#include "support/qtprinters.h"

#include <QDir>

namespace testsupport {

class EditorTest : public SongListTest {
protected:
    void SetUp() override {
        SongListTest::SetUp();
        cantivo::state.playlistmode = 1;
        forms::setBeepHandler([this] { ++beeps; });
        ASSERT_TRUE(QDir(dir.path()).mkpath("one"));
        ASSERT_TRUE(QDir(dir.path()).mkpath("two"));
    }
    void TearDown() override {
        if (editor().Loaded())
            editor().Unload();
        forms::setBeepHandler({});
        SongListTest::TearDown();
    }

    static cantivo::Form9& editor() { return cantivo::form9(); }
    QString folder(const QString& name) const { return dir.filePath(name); }
    // Songs of a second each in a folder of the test.
    void songsIn(const QString& sub, const QStringList& names) {
        for (const QString& name : names)
            song(1000, sub + u'/' + name);
    }
    // Opens the editor as the main window's button does, without waiting for it to close.
    cantivo::Form9& openEditor() {
        editor().Load();
        editor().show();
        // Its activation arrives now, as it does before a user's first click.
        forms::DoEvents();
        return editor();
    }
    void browse(const QString& sub) { ASSERT_TRUE(editor().Dir1->setPath(folder(sub))); }
    // The playlist's entries with the test's folder written as "~".
    QStringList playlistEntries() const {
        QStringList out;
        for (const QString& e : form->List3->items())
            out << QString(e).replace(dir.path(), QStringLiteral("~"));
        return out;
    }
    // Every names list beside the playlist holds its names, row for row.
    void expectLinked(const forms::ListBox& names) const {
        ASSERT_EQ(names.ListCount(), form->List3->ListCount());
        for (int i = 0; i < names.ListCount(); ++i)
            EXPECT_EQ(names.List(i), cantivo::entryname(form->List3->List(i))) << "row " << i;
    }
    void select(forms::ListBox& list, const QStringList& names) {
        for (int i = 0; i < list.ListCount(); ++i)
            list.setSelected(i, names.contains(list.List(i)));
    }

    int beeps = 0;
};

} // namespace testsupport
