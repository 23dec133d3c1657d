#include "modality.h"

#include "form.h"
#include "inputblock.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace forms {

namespace {

struct ModalWindows {
    // In the order they were shown; the last is in front.
    std::vector<QPointer<QWidget>> shown;
    std::unique_ptr<InputBlock> block;
};

ModalWindows& modal() {
    static ModalWindows windows;
    return windows;
}

void forget(QWidget& window) {
    auto& shown = modal().shown;
    shown.erase(std::remove_if(shown.begin(), shown.end(),
                               [&](const QPointer<QWidget>& w) { return !w || w == &window; }),
                shown.end());
}

} // namespace

void EnterModal(QWidget& window) {
    forget(window);
    modal().shown.emplace_back(&window);
    if (!modal().block)
        modal().block = std::make_unique<InputBlock>(&BlockedByModal, [](QWidget* blocked) {
            // A click on a blocked window brings the modal windows back in front of it, once
            // the click has been dropped.
            QTimer::singleShot(0, blocked, [blocked] {
                if (BlockedByModal(blocked))
                    BringToFront(*blocked);
            });
        });
}

void LeaveModal(QWidget& window) {
    forget(window);
    if (modal().shown.empty())
        modal().block.reset();
}

QWidget* ActiveModal() {
    for (auto it = modal().shown.rbegin(); it != modal().shown.rend(); ++it) {
        if (*it)
            return *it;
    }
    return nullptr;
}

bool BlockedByModal(const QWidget* window) {
    if (!window)
        return false;
    const QWidget* front = ActiveModal();
    const QWidget* w = window->window();
    return front && w != front && dynamic_cast<const Form*>(w);
}

QWidget* BringToFront(QWidget& window) {
    window.raise();
    if (!BlockedByModal(&window)) {
        window.activateWindow();
        return &window;
    }
    for (const QPointer<QWidget>& w : modal().shown) {
        if (!w || !w->isVisible())
            continue;
        // A modal window minimised anyway (by a window manager that ignores its hints) comes
        // back: the window it blocks could not be used otherwise.
        if (w->isMinimized())
            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->raise();
    }
    QWidget* front = ActiveModal();
    front->activateWindow();
    return front;
}

} // namespace forms
