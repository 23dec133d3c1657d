#pragma once
// A main window whose song list shows a folder of the test's own, with the procedures that
// still do nothing replaced by recorders.

#include "form1fixture.h"

#include "core/placeholderhooks.h"
#include "platform/filelists/dirlistbox.h"
#include "platform/forms/listbox.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// A song start as playsong saw it.
struct Started {
    QString songname;
    QString songpath;
};

class SongListTest : public Form1Test {
protected:
    void SetUp() override {
        Form1Test::SetUp();
        makeForm();
        cantivo::placeholderhooks::playsong = [this] {
            started.push_back({cantivo::state.songname, cantivo::state.songpath});
        };
        cantivo::placeholderhooks::addrecent = [this] { recorded.append(cantivo::state.songpath); };
    }
    void TearDown() override {
        cantivo::placeholderhooks::playsong = {};
        cantivo::placeholderhooks::resetseq = {};
        cantivo::placeholderhooks::addrecent = {};
        Form1Test::TearDown();
    }

    QString path(const QString& name) const { return dir.path() + "/" + name; }
    void touch(const QString& name) const {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    }
    // Shows the test's folder in the folder list, which fills the song list.
    void showFolder(const QStringList& files) {
        for (const QString& name : files)
            touch(name);
        ASSERT_TRUE(form->Dir1->setPath(dir.path()));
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

    QTemporaryDir dir;
    std::vector<Started> started;
    QStringList recorded;
};

} // namespace testsupport
