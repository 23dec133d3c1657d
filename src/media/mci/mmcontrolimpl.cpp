/*
 * Turns command names and button clicks into calls on one opened medium, and keeps the mode that
 * the buttons follow. A click first raises the control's own event and then, unless cancelled,
 * takes the same path as a named command. A "Play" with Wait stays inside that path until its wait
 * is ended, so commands can nest and the control can be destroyed before the outer one returns;
 * weak pointers to alive_ tell the resuming code whether members still exist. Reports go out
 * through the clock, stamped with the opening they belong to.
 */
#include "mmcontrolimpl.h"

#include "platform/clock/clock.h"

#include <QAbstractButton>
#include <QCoreApplication>

namespace mci {

MMControl::Impl::Impl(MMControl& control) : control_(control) {
    status_.setInterval(updateInterval);
    status_.Tick = [this] {
        if (control_.StatusUpdate)
            control_.StatusUpdate();
    };
    // The end of the program ends every wait for a "Play".
    quitting_ = QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                                 [this] { endWaits(); });
}

MMControl::Impl::~Impl() {
    // The connection has no receiver object that would end it, so it must be cut here, or quitting
    // would call into a destroyed object. Ending the waits then lets a "Play" still on the stack
    // return.
    QObject::disconnect(quitting_);
    endWaits();
}

std::int32_t MMControl::Impl::position() const {
    return player_ ? player_->positionMs() : 0;
}

std::int32_t MMControl::Impl::length() const {
    return player_ ? player_->lengthMs() : 0;
}

void MMControl::Impl::setUpdateInterval(std::int32_t ms) {
    updateInterval = ms;
    status_.setInterval(ms);
}

void MMControl::Impl::command(const QString& name) {
    const std::weak_ptr<bool> alive = alive_;
    const bool notifyThis = notify;
    const bool waitThis = wait;
    // Wait serves one command, whatever its name, and is cleared before that command runs, so one
    // given during the wait does not inherit it. Notify stays set.
    wait = false;
    ++depth_;
    if (name.compare(QLatin1String("Open"), Qt::CaseInsensitive) == 0)
        open(notifyThis);
    else if (name.compare(QLatin1String("Play"), Qt::CaseInsensitive) == 0)
        play(notifyThis, waitThis);
    else if (name.compare(QLatin1String("Pause"), Qt::CaseInsensitive) == 0)
        pause();
    else if (name.compare(QLatin1String("Stop"), Qt::CaseInsensitive) == 0)
        stop();
    else if (name.compare(QLatin1String("Close"), Qt::CaseInsensitive) == 0)
        close();
    // A control closed while a "Play" waited inside it is gone now.
    if (alive.expired())
        return;
    // A "Stop" clicked while a "Play" waits takes depth_ from 2 to 1 and posts nothing; the return
    // of the "Play" takes it to 0 and posts what was held back.
    if (--depth_ == 0) {
        const std::vector<Report> reports = std::move(deferred_);
        deferred_.clear();
        for (const Report& r : reports)
            post(r);
    }
    refreshButtons();
}

void MMControl::Impl::click(const QString& button) {
    const std::weak_ptr<bool> alive = alive_;
    bool cancel = false;
    // The event handler may change the mode or destroy the control, so both are looked at only
    // after it has returned.
    QString followUp = button;
    if (button == QLatin1String("Play")) {
        if (control_.PlayClick)
            control_.PlayClick(cancel);
    } else if (button == QLatin1String("Pause")) {
        if (control_.PauseClick)
            control_.PauseClick(cancel);
        // The Pause button resumes a paused medium.
        if (!alive.expired() && mode_ == ModePaused)
            followUp = QStringLiteral("Play");
    } else {
        if (control_.StopClick)
            control_.StopClick(cancel);
    }
    if (!cancel && !alive.expired())
        command(followUp);
}

void MMControl::Impl::open(bool notifyThis) {
    close();
    // With a medium open at opening 4, close() makes it 5 and this 6. A failed open reports under
    // 6, which a later "Close" leaves alone, having no player, and the next "Open" outdates.
    ++opening_;
    QString error;
    player_ = media::openPlayer(deviceType, fileName, error);
    if (!player_) {
        if (notifyThis)
            report(NotifyFailure);
        return;
    }
    player_->finished = [this, opening = opening_](bool completed) {
        mediumFinished(opening, completed);
    };
    mode_ = ModeStopped;
    status_.setEnabled(true);
}

void MMControl::Impl::play(bool notifyThis, bool waitThis) {
    const std::optional<std::int32_t> start = from;
    // The start point serves one "Play", even one that fails.
    from.reset();
    // No medium, or no audio output to play it on: the mode stays as it was.
    if (!player_ || !player_->play(start)) {
        if (notifyThis)
            report(NotifyFailure);
        return;
    }
    // Reached only once playing has begun: a failed "Play" leaves the request of the one before it
    // in force.
    notifyEnd_ = notifyThis;
    mode_ = ModePlaying;
    if (!waitThis)
        return;
    const std::weak_ptr<bool> alive = alive_;
    platform::NestedWait playing;
    // Listed before it runs, because endWaits() finds it only through this list.
    waits_.push_back(&playing);
    playing.run();
    if (!alive.expired())
        std::erase(waits_, &playing);
}

void MMControl::Impl::pause() {
    if (player_ && mode_ == ModePlaying) {
        player_->pause();
        mode_ = ModePaused;
    }
    // A paused medium reaches no end, so a waiting "Play" has to be released here.
    endWaits();
}

void MMControl::Impl::stop() {
    if (player_) {
        player_->stop();
        mode_ = ModeStopped;
    }
    endWaits();
}

void MMControl::Impl::close() {
    if (player_) {
        player_.reset();
        ++opening_;
    }
    from.reset();
    notifyEnd_ = false;
    status_.setEnabled(false);
    mode_ = ModeNotOpen;
    endWaits();
}

void MMControl::Impl::mediumFinished(std::uint64_t opening, bool completed) {
    // The end may arrive after a "Pause", "Stop", "Close" or new "Open"; it then no longer
    // concerns the current state.
    if (opening != opening_ || !player_ || mode_ != ModePlaying)
        return;
    mode_ = ModeStopped;
    endWaits();
    if (notifyEnd_)
        report(completed ? NotifySuccessful : NotifyFailure);
    notifyEnd_ = false;
    refreshButtons();
}

void MMControl::Impl::report(std::int16_t code) {
    const Report r{code, opening_};
    if (depth_ > 0)
        deferred_.push_back(r);
    else
        post(r);
}

void MMControl::Impl::post(const Report& r) {
    const std::weak_ptr<bool> alive = alive_;
    platform::Clock::instance().post([this, alive, r] {
        if (alive.expired() || r.opening != opening_)
            return;
        if (control_.Done)
            control_.Done(r.code);
    });
}

void MMControl::Impl::endWaits() {
    // Nothing is removed here: each play() takes out its own entry once its wait has returned.
    for (platform::NestedWait* w : waits_)
        w->end();
}

void MMControl::Impl::refreshButtons() {
    // This one test stands for all three buttons, so they must be set together.
    if (!playButton)
        return;
    const bool active = mode_ == ModePlaying || mode_ == ModePaused;
    playButton->setEnabled(playEnabled);
    pauseButton->setEnabled(pauseEnabled && (!autoEnable || active));
    stopButton->setEnabled(stopEnabled && (!autoEnable || active));
}

} // namespace mci
