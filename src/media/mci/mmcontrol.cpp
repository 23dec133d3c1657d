/*
 * Builds the panel of three buttons and passes the control's properties, commands and queries on
 * to Impl, which holds the state. A button's name links its parts: it selects the picture and is
 * what Impl::click() receives. Setters that affect the buttons store their flag first and then
 * call refreshButtons(), so the refresh works from the new value.
 */
#include "mmcontrol.h"

#include "mmcontrolimpl.h"

#include "assets/pictures/picturenames.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/picturefiles.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace mci {

namespace {

// `name` must be one that pictures::transportButton() can map to a picture file. The parent given
// here owns the button.
QPushButton* panelButton(QWidget* parent, const QString& name) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setAccessibleName(name);
    button->setIcon(QIcon(
        forms::loadPicture(platform::AppPath() + "pictures/" + pictures::transportButton(name))));
    // The buttons take no focus, so a click leaves it where it was; the panel itself accepts it
    // through Qt::StrongFocus.
    button->setFocusPolicy(Qt::NoFocus);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    return button;
}

} // namespace

MMControl::MMControl(QWidget* parent)
    : forms::Control<QWidget>(parent), impl_(std::make_unique<Impl>(*this)) {
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QHBoxLayout(this);
    // Without margins or spacing the three expanding buttons fill the whole panel.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    impl_->playButton = panelButton(this, QStringLiteral("Play"));
    impl_->pauseButton = panelButton(this, QStringLiteral("Pause"));
    impl_->stopButton = panelButton(this, QStringLiteral("Stop"));
    for (QAbstractButton* button : {impl_->playButton, impl_->pauseButton, impl_->stopButton}) {
        layout->addWidget(button);
        const QString name = button->objectName();
        // The name is captured by value because the loop's variable is gone by the time of a
        // click.
        connect(button, &QAbstractButton::clicked, this, [this, name] { impl_->click(name); });
    }
    // Comes last, once all three button pointers are set.
    impl_->refreshButtons();
}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it; the header
// only declares Impl.
MMControl::~MMControl() = default;

QString MMControl::DeviceType() const {
    return impl_->deviceType;
}
void MMControl::setDeviceType(const QString& type) {
    impl_->deviceType = type;
}
QString MMControl::FileName() const {
    return impl_->fileName;
}
void MMControl::setFileName(const QString& path) {
    impl_->fileName = path;
}
void MMControl::setCommand(const QString& command) {
    impl_->command(command);
}
bool MMControl::Notify() const {
    return impl_->notify;
}
void MMControl::setNotify(bool notify) {
    impl_->notify = notify;
}
bool MMControl::Wait() const {
    return impl_->wait;
}
void MMControl::setWait(bool wait) {
    impl_->wait = wait;
}
std::int32_t MMControl::From() const {
    // A start position that was not set reads as 0, just like one set to 0; only Impl can tell
    // them apart.
    return impl_->from.value_or(0);
}
void MMControl::setFrom(std::int32_t ms) {
    impl_->from = ms;
}
std::int32_t MMControl::UpdateInterval() const {
    return impl_->updateInterval;
}
void MMControl::setUpdateInterval(std::int32_t ms) {
    // Goes through a method of Impl, unlike the plain setters above, which only store their value.
    impl_->setUpdateInterval(ms);
}

void MMControl::setAutoEnable(bool on) {
    impl_->autoEnable = on;
    impl_->refreshButtons();
}
bool MMControl::PlayEnabled() const {
    return impl_->playEnabled;
}
void MMControl::setPlayEnabled(bool on) {
    impl_->playEnabled = on;
    impl_->refreshButtons();
}
void MMControl::setPauseEnabled(bool on) {
    impl_->pauseEnabled = on;
    impl_->refreshButtons();
}
bool MMControl::StopEnabled() const {
    return impl_->stopEnabled;
}
void MMControl::setStopEnabled(bool on) {
    impl_->stopEnabled = on;
    impl_->refreshButtons();
}

std::int32_t MMControl::Mode() const {
    return impl_->mode();
}
std::int32_t MMControl::Position() const {
    return impl_->position();
}
std::int32_t MMControl::Length() const {
    return impl_->length();
}

} // namespace mci
