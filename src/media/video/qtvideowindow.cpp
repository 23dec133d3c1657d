// The video module: a window with Qt Multimedia's player on its GStreamer backend; the sound
// goes to the desktop's default output.
#include "videowindow.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>
#include <QWidget>

#include <algorithm>

namespace {

// Buffering counts as loaded, since the source has been opened by then; a status of loading or
// stalled does not.
bool loaded(QMediaPlayer::MediaStatus status) {
    return status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia ||
           status == QMediaPlayer::BufferingMedia;
}

class QtVideoWindow : public media::VideoWindow {
public:
    // The window has no parent, so this object owns it. Layout, video widget, player and audio
    // output are all children of window_ and go when it is deleted.
    QtVideoWindow() : window_(new QWidget(nullptr, Qt::Window)) {
        window_->resize(480, 360);
        auto* layout = new QVBoxLayout(window_);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* video = new QVideoWidget(window_);
        layout->addWidget(video);
        player_ = new QMediaPlayer(window_);
        auto* audio = new QAudioOutput(window_);
        player_->setAudioOutput(audio);
        player_->setVideoOutput(video);
        // window_ is the context object, so the connection ends with the widget. `ended` is tested
        // when the signal arrives, so it may be set after construction.
        QObject::connect(player_, &QMediaPlayer::mediaStatusChanged, window_,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && ended)
                                 ended(true);
                         });
        QObject::connect(player_, &QMediaPlayer::errorOccurred, window_, [this] {
            if (ended)
                ended(false);
        });
    }

    // If the widget is already gone, window_ is null and player_ went with it, so neither is
    // touched.
    ~QtVideoWindow() override {
        if (window_) {
            player_->stop();
            delete window_;
        }
    }

    bool load(const QByteArray& url, const QString& title, int waitMs, QString& error) override {
        window_->setWindowTitle(title);
        QMediaPlayer* player = player_;
        QEventLoop loop;
        // The length can arrive after the loaded status, so a loaded file with duration 0 keeps
        // the wait going. An error or invalid media ends it at once.
        auto settled = [player] {
            const auto status = player->mediaStatus();
            return status == QMediaPlayer::InvalidMedia ||
                   player->error() != QMediaPlayer::NoError ||
                   (loaded(status) && player->duration() > 0);
        };
        auto check = [&] {
            if (settled())
                loop.quit();
        };
        QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &loop, check);
        QObject::connect(player, &QMediaPlayer::durationChanged, &loop, check);
        QObject::connect(player, &QMediaPlayer::errorOccurred, &loop, check);
        // Bounds the wait. A file that is loaded by then but still has no length counts as a
        // success below.
        QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
        player->setSource(QUrl::fromEncoded(url));
        // A quit() sent before exec() has no effect, so a source that settled inside setSource()
        // must skip the loop or it would sit out the whole of waitMs. User input is held back so
        // that no click runs in the middle of a load.
        if (!settled())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (player->error() == QMediaPlayer::NoError && loaded(player->mediaStatus()))
            return true;
        // A plain timeout leaves the player without an error text, hence the fixed one.
        error = player->errorString().isEmpty() ? QStringLiteral("the video could not be loaded")
                                                : player->errorString();
        return false;
    }

    qint64 durationMs() const override { return player_->duration(); }
    qint64 positionMs() const override { return player_->position(); }

    void play(std::optional<qint64> fromMs) override {
        // A negative start becomes 0: -250 plays from the beginning.
        if (fromMs)
            player_->setPosition(std::max<qint64>(*fromMs, 0));
        else if (player_->mediaStatus() == QMediaPlayer::EndOfMedia)
            player_->setPosition(0);
        window_->show();
        player_->play();
    }

    void pause() override {
        if (player_->playbackState() == QMediaPlayer::PlayingState)
            player_->pause();
    }

    void stop() override { player_->stop(); }

private:
    QPointer<QWidget> window_;
    QMediaPlayer* player_ = nullptr;
};

} // namespace

// C linkage keeps the name unmangled, so that dlsym() finds it under makeVideoWindowSymbol.
extern "C" Q_DECL_EXPORT media::VideoWindow* cantivo_make_video_window() {
    return new QtVideoWindow;
}
