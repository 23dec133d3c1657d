#include "videoplayer.h"

#include "platform/clock/clock.h"
#include "platform/convert/filenames.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

#include <algorithm>
#include <climits>

namespace media {

namespace {

constexpr int loadWaitMs = 5000;

// Qt's FFmpeg backend crashes on files with sound when there is no audio device.
void chooseGStreamer() {
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}

bool loaded(QMediaPlayer::MediaStatus status) {
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
           status == QMediaPlayer::BufferingMedia;
}

} // namespace

VideoPlayer::VideoPlayer() {
    chooseGStreamer();
    window_ = new QWidget(nullptr, Qt::Window);
    window_->resize(480, 360);
    auto* layout = new QVBoxLayout(window_);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* video = new QVideoWidget(window_);
    layout->addWidget(video);
    player_ = new QMediaPlayer(window_);
    audio_ = new QAudioOutput(window_);
    player_->setAudioOutput(audio_);
    player_->setVideoOutput(video);
    QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, window_,
                     [this](QMediaPlayer::MediaStatus status) {
                         if (status == QMediaPlayer::EndOfMedia && running_)
                             report(true);
                     });
    QObject::connect(player_, &QMediaPlayer::errorOccurred, window_, [this] {
        if (running_)
            report(false);
    });
}

std::unique_ptr<VideoPlayer> VideoPlayer::open(const QString& path, QString& error) {
    std::unique_ptr<VideoPlayer> video(new VideoPlayer);
    QMediaPlayer* player = video->player_;
    video->window_->setWindowTitle(convert::shownName(QFileInfo(path).fileName()));

    QEventLoop loop;
    auto settled = [player] {
        const auto status = player->mediaStatus();
        return status == QMediaPlayer::InvalidMedia || player->error() != QMediaPlayer::NoError ||
               (loaded(status) && player->duration() > 0);
    };
    auto check = [&] {
        if (settled())
            loop.quit();
    };
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop, check);
    QObject::connect(player, &QMediaPlayer::durationChanged, &loop, check);
    QObject::connect(player, &QMediaPlayer::errorOccurred, &loop, check);
    QTimer::singleShot(loadWaitMs, &loop, &QEventLoop::quit);
    // The name's own bytes, also where they are not UTF-8.
    player->setSource(
        QUrl::fromEncoded("file://" + convert::nameToBytes(path).toPercentEncoding("/")));
    if (!settled())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    if (player->error() != QMediaPlayer::NoError || !loaded(player->mediaStatus())) {
        error = player->errorString().isEmpty() ? QStringLiteral("the video could not be loaded")
                                                : player->errorString();
        return nullptr;
    }
    return video;
}

VideoPlayer::~VideoPlayer() {
    running_ = false;
    if (window_) {
        player_->stop();
        delete window_;
    }
}

std::int32_t VideoPlayer::lengthMs() const {
    return static_cast<std::int32_t>(std::min<qint64>(player_->duration(), INT32_MAX));
}

std::int32_t VideoPlayer::positionMs() const {
    return static_cast<std::int32_t>(std::min<qint64>(player_->position(), INT32_MAX));
}

void VideoPlayer::play(std::optional<std::int32_t> fromMs) {
    if (fromMs)
        player_->setPosition(std::max(*fromMs, 0));
    else if (player_->mediaStatus() == QMediaPlayer::EndOfMedia)
        player_->setPosition(0);
    running_ = true;
    window_->show();
    player_->play();
}

void VideoPlayer::pause() {
    if (player_->playbackState() == QMediaPlayer::PlayingState)
        player_->pause();
}

void VideoPlayer::stop() {
    running_ = false;
    player_->stop();
}

void VideoPlayer::report(bool completed) {
    running_ = false;
    std::weak_ptr<bool> alive = alive_;
    platform::Clock::instance().post([this, alive, completed] {
        if (!alive.expired() && finished)
            finished(completed);
    });
}

} // namespace media
