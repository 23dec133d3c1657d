// The MIDI output device list and its volume word, kept from one run to the next.

#include "platform/midiout/midiout.h"
#include "support/childprocess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include <gtest/gtest.h>

namespace {

TEST(MidiOut, OneDeviceTheSoftwareSynth) {
    EXPECT_EQ(midiout::midiOutGetNumDevs(), 1);
    midiout::MIDIOUTCAPS caps;
    EXPECT_EQ(midiout::midiOutGetDevCapsA(0, caps), midiout::NoError);
    EXPECT_EQ(caps.szPname, "Cantivo Software Synth");
    // The Windows structure has room for 32 characters, the closing zero included.
    EXPECT_LE(caps.szPname.size(), 31);
    EXPECT_EQ(midiout::midiOutGetDevCapsA(1, caps), midiout::BadDeviceId);
    std::uint32_t word = 0;
    EXPECT_EQ(midiout::midiOutGetVolume(1, word), midiout::BadDeviceId);
    EXPECT_EQ(midiout::midiOutSetVolume(-1, 0), midiout::BadDeviceId);
}

// This needs a state folder without a volume file and a volume not yet changed in this process.
// The file must be looked for between the change and saveVolume(), as that call creates it.
TEST(MidiOut, VolumeIsSavedOnlyWhenAsked) {
    std::uint32_t word = 0;
    midiout::midiOutGetVolume(0, word);
    EXPECT_EQ(word, 0xFFFFFFFFu) << "full volume when nothing was kept";
    midiout::midiOutSetVolume(0, 0x9999CCCC);
    midiout::midiOutGetVolume(0, word);
    EXPECT_EQ(word, 0x9999CCCCu);
    const QString path = midiout::volumeFilePath();
    EXPECT_TRUE(path.startsWith(qEnvironmentVariable("XDG_STATE_HOME") + "/cantivo/"));
    EXPECT_FALSE(QFile::exists(path)) << "written at every change";
    midiout::saveVolume();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "9999CCCC\n");
}

// The child of the next test: a run of its own reports the word it finds.
const testsupport::ChildProcess nextRun("midiout-next-run", [] {
    // The state folder has to be set before the first volume call, because the path of the kept
    // file depends on it.
    qputenv("XDG_STATE_HOME", qgetenv("CANTIVO_NEXT_RUN_STATE"));
    std::uint32_t word = 0;
    midiout::midiOutGetVolume(0, word);
    std::printf("volume=%08X\n", word);
    return 0;
});

// Each case runs in a new process, which finds only what the file holds. Eight hex digits count,
// in either case and with or without a line end; everything else gives full volume. "+2345678" has
// the right length, but a number parser that takes signs would let it through.
TEST(MidiOut, NextRunReadsTheKeptWord) {
    const struct {
        const char* name;
        const char* contents; // null: no file
        const char* seen;
    } cases[] = {
        {"kept", "1234ABCD\n", "1234ABCD"},    {"lower case", "00ff00ff", "00FF00FF"},
        {"missing", nullptr, "FFFFFFFF"},      {"empty", "", "FFFFFFFF"},
        {"not hex", "12345XYZ\n", "FFFFFFFF"}, {"too long", "123456789\n", "FFFFFFFF"},
        {"a sign", "+2345678\n", "FFFFFFFF"},
    };
    for (const auto& c : cases) {
        QTemporaryDir state;
        // The folder is made in every case, so "missing" lacks only the file.
        QDir(state.path()).mkpath("cantivo");
        if (c.contents) {
            // The file is closed at the end of this block, so its contents are on disk before the
            // child starts.
            QFile file(state.filePath("cantivo/midi-volume"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("CANTIVO_NEXT_RUN_STATE", state.path());
        child.setProcessEnvironment(env);
        // The child is this same test binary; the argument picks the function registered above
        // under that name.
        child.start(QCoreApplication::applicationFilePath(),
                    {testsupport::childArgument("midiout-next-run")});
        ASSERT_TRUE(child.waitForFinished(30000));
        const QString out = QString::fromUtf8(child.readAllStandardOutput());
        // Only the volume line is looked for, so other output of the child does no harm.
        EXPECT_TRUE(out.contains(QString("volume=") + c.seen))
            << c.name << ": " << out.toStdString();
    }
}

} // namespace
