#pragma once
// A multimedia control on a window of its own, with its reports recorded.

#include "media/mci/mmcontrol.h"
#include "mediatest.h"
#include "support/testclock.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace mcitest {

// A song of `ms` milliseconds (500 ticks per quarter note at 120 beats per minute: a tick is
// a millisecond), a short note every thirty seconds, program and controllers set at its start.
smf::Writer songOf(int ms);

class Control : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens as the callers do: Notify false, Wait true.
    void open(const QString& path, const QString& device = QStringLiteral("Sequencer"));
    void command(const char* name, bool notify, bool wait);
    QString song(int ms, const QString& name = QStringLiteral("song.mid"));

    std::unique_ptr<QWidget> window;
    mci::MMControl* mci = nullptr;
    std::vector<std::int16_t> done;
    int statusUpdates = 0;
};

} // namespace mcitest
