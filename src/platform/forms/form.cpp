#include "form.h"

#include "modality.h"
#include "windowmanager.h"
#include "windowstyle.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMoveEvent>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

namespace forms {

// The runtime's default font for a window and its controls: "MS Sans Serif" at 8 points.
Form::Form(SizeKind size) : QWidget(nullptr, Qt::Window), sizeKind_(size) {
    setFont(sansSerif(8));
}

void Form::Move(int left, int top) {
    Move(left, top, width_, height_);
}

QMargins Form::reportedFrame() const {
    if (!testAttribute(Qt::WA_WState_Created))
        return {};
    const QRect outer = frameGeometry();
    const QRect inside = geometry();
    return {inside.left() - outer.left(), inside.top() - outer.top(),
            outer.right() - inside.right(), outer.bottom() - inside.bottom()};
}

QMargins Form::frame() const {
    if (sizeKind_ == SizeKind::Inside)
        return {};
    const QMargins reported = reportedFrame();
    return reported.isNull() ? QMargins(4, 4 + 19, 4, 4) : reported;
}

int Form::OuterWidth() const {
    if (sizeKind_ == SizeKind::Outer)
        return width_;
    const QMargins f = reportedFrame();
    return f.isNull() ? width_ : toTwips(toPixels(width_) + f.left() + f.right());
}

int Form::OuterHeight() const {
    if (sizeKind_ == SizeKind::Outer)
        return height_;
    const QMargins f = reportedFrame();
    return f.isNull() ? height_ : toTwips(toPixels(height_) + f.top() + f.bottom());
}

void Form::sizeInside() {
    frameUsed_ = frame();
    const QSize size(std::max(1, toPixels(width_) - frameUsed_.left() - frameUsed_.right()),
                     std::max(1, toPixels(height_) - frameUsed_.top() - frameUsed_.bottom()));
    if (fixedLayout_)
        setFixedSize(size);
    else
        resize(size);
}

void Form::fitToFrame() {
    if (frame() == frameUsed_)
        return;
    const bool placing = placing_;
    placing_ = true;
    sizeInside();
    placing_ = placing;
}

void Form::keepCentred(int x, int y) {
    keptCentred_ = true;
    centre_ = QPoint(x, y);
    frameCentred_ = reportedFrame();
}

void Form::centreInFrame() {
    if (!keptCentred_ || reportedFrame() == frameCentred_)
        return;
    const QPoint centre = centre_;
    Move(centre.x() - OuterWidth() / 2, centre.y() - OuterHeight() / 2);
    keepCentred(centre.x(), centre.y());
}

void Form::Move(int left, int top, int width, int height) {
    keptCentred_ = false;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    placing_ = true;
    sizeInside();
    move(toPixels(left), toPixels(top));
    placing_ = false;
}

void Form::setVisible(bool visible) {
    if (visible && !loaded_)
        Load();
    // Hidden again right after it was shown (the taskbar switch does so): once the window
    // manager has taken the window.
    if (!visible && isVisible())
        waitUntilManaged(*this);
    QWidget::setVisible(visible);
}

WindowState Form::State() const {
    const Qt::WindowStates s = QWidget::windowState();
    if (s & Qt::WindowMinimized)
        return WindowState::Minimized;
    if (s & Qt::WindowMaximized)
        return WindowState::Maximized;
    return WindowState::Normal;
}

void Form::setState(WindowState state) {
    Qt::WindowStates s = QWidget::windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized);
    if (state == WindowState::Minimized)
        s |= Qt::WindowMinimized;
    else if (state == WindowState::Maximized)
        s |= Qt::WindowMaximized;
    setWindowState(s);
}

void Form::Load() {
    if (loaded_)
        return;
    loaded_ = true;
    if (OnLoad)
        OnLoad();
}

void Form::Show() {
    Load();
    if (!loaded_)
        return;
    QWidget::setVisible(true);
    raise();
    activateWindow();
}

void Form::ShowModal() {
    Load();
    if (!loaded_)
        return;
    QEventLoop loop;
    QEventLoop* outer = modalLoop_;
    modalLoop_ = &loop;
    EnterModal(*this);
    QWidget::setVisible(true);
    raise();
    activateWindow();
    if (isVisible() && loaded_)
        loop.exec();
    LeaveModal(*this);
    modalLoop_ = outer;
}

void Form::endModal() {
    LeaveModal(*this);
    if (modalLoop_)
        modalLoop_->quit();
}

bool Form::Unload(UnloadMode mode) {
    if (!loaded_)
        return true;
    bool cancel = false;
    if (QueryUnload)
        QueryUnload(cancel, mode);
    if (cancel)
        return false;
    if (OnUnload)
        OnUnload(cancel);
    if (cancel)
        return false;
    loaded_ = false;
    setVisible(false);
    endModal();
    return true;
}

void Form::closeEvent(QCloseEvent* e) {
    // The close box goes through the form's own unload; Qt never closes a form by itself.
    e->ignore();
    if (closeBoxWorks_)
        Unload(UnloadMode::ControlMenu);
}

void Form::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            if (Activate)
                Activate();
            // A window that a modal window blocks does not keep the focus: the modal window
            // comes back in front of it.
            if (BlockedByModal(this))
                QTimer::singleShot(0, this, [this] {
                    if (BlockedByModal(this))
                        BringToFront(*this);
                });
        } else if (Deactivate) {
            Deactivate();
        }
    } else if (e->type() == QEvent::WindowStateChange) {
        if (Resize)
            Resize();
    }
}

void Form::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    if (!placing_ && Resize)
        Resize();
}

void Form::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Before the window is mapped: a window manager drops a window's state when it is
    // unmapped, and reads the hints when it maps it.
    const std::optional<bool> skip = skipsTaskbar(*this);
    if (skip || !showInTaskbar_)
        setSkipTaskbarOnMapping(*this, skip.value_or(true));
    if ((windowFlags() & Qt::CustomizeWindowHint) && fixedLayout_)
        setFixedDecorations(*this, windowFlags().testFlag(Qt::WindowCloseButtonHint));
    fitToFrame();
    centreInFrame();
}

void Form::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    if (!placing_ && e->spontaneous()) {
        left_ = toTwips(frameGeometry().x());
        top_ = toTwips(frameGeometry().y());
    }
    // The window manager's frame arrives after the window was placed.
    fitToFrame();
    centreInFrame();
}

void Form::hideEvent(QHideEvent* e) {
    QWidget::hideEvent(e);
    if (e->spontaneous())
        return;
    // Code that hides a window may show it again at once (the taskbar switch does).
    waitUntilWithdrawn(*this);
    endModal();
}

} // namespace forms
