#pragma once
// The workings of the multimedia control: the commands over one opened medium, the reports
// of its end, the nested wait of a "Play" with Wait, and the status event.

#include "media/players/player.h"
#include "mmcontrol.h"
#include "platform/forms/timer.h"

#include <QMetaObject>

#include <memory>
#include <optional>
#include <vector>

class QAbstractButton;

namespace platform {
class NestedWait;
}

namespace mci {

class MMControl::Impl {
public:
    explicit Impl(MMControl& control);
    ~Impl();

    void command(const QString& name);
    void click(const QString& button);

    std::int32_t mode() const { return mode_; }
    std::int32_t position() const;
    std::int32_t length() const;
    void setUpdateInterval(std::int32_t ms);
    void refreshButtons();

    QString deviceType = QStringLiteral("Sequencer");
    QString fileName;
    bool notify = false;
    bool wait = false;
    std::optional<std::int32_t> from;
    std::int32_t updateInterval = 1000;
    bool autoEnable = true;
    bool playEnabled = true;
    bool pauseEnabled = true;
    bool stopEnabled = true;
    QAbstractButton* playButton = nullptr;
    QAbstractButton* pauseButton = nullptr;
    QAbstractButton* stopButton = nullptr;

private:
    struct Report {
        std::int16_t code;
        std::uint64_t opening;
    };

    void open(bool notifyThis);
    void play(bool notifyThis, bool waitThis);
    void pause();
    void stop();
    void close();
    void mediumFinished(std::uint64_t opening, bool completed);
    void report(std::int16_t code);
    void post(const Report& r);
    void endWaits();

    MMControl& control_;
    std::unique_ptr<media::Player> player_;
    std::int32_t mode_ = ModeNotOpen;
    // Counts the openings: a report is delivered only while its own medium is still open, so a
    // command given between a medium's end and its report (a Pause) does not lose it.
    std::uint64_t opening_ = 0;
    // The "Play" in force asked for its end to be reported.
    bool notifyEnd_ = false;
    // Commands under way; reports made meanwhile wait for the outermost to return.
    int depth_ = 0;
    std::vector<Report> deferred_;
    std::vector<platform::NestedWait*> waits_;
    forms::Timer status_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    QMetaObject::Connection quitting_;
};

} // namespace mci
