#include "modalanswer.h"

#include "platform/forms/modality.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <set>

namespace testsupport {

namespace {

// The answers still waiting for their window.
std::set<QTimer*>& pending() {
    static std::set<QTimer*> timers;
    return timers;
}

void done(QTimer* timer) {
    pending().erase(timer);
    timer->stop();
    timer->deleteLater();
}

// Polls for the modal window, then acts on it once. The timer belongs to the application, so
// that one still waiting when the tests end goes with it, and deletes itself once it is done.
void whenModalOpens(std::function<void(QWidget*)> act) {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, tries = 0, act]() mutable {
        QWidget* modal = forms::ActiveModal();
        if (!modal) {
            // Given up on, but still counted as waiting.
            if (++tries > 2000)
                timer->stop();
            return;
        }
        done(timer);
        act(modal);
    });
    pending().insert(timer);
    timer->start();
}

} // namespace

void answerNextModal(const QString& caption, const QString& typed,
                     std::function<void(QWidget*)> seen) {
    whenModalOpens([caption, typed, seen](QWidget* modal) {
        if (seen)
            seen(modal);
        if (!typed.isEmpty()) {
            if (QWidget* focus = modal->focusWidget())
                QTest::keyClicks(focus, typed);
        }
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
            if (button->text() == caption && button->isVisible()) {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
        }
        ADD_FAILURE_AT(__FILE__, __LINE__);
    });
}

void answerNextFileDialog(const QString& path, std::function<void()> then) {
    whenModalOpens([path, then](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << "no file dialog";
            return;
        }
        if (then)
            then();
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

void pressKeyInNextModal(int qtKey, std::function<void(QWidget*)> seen) {
    whenModalOpens([qtKey, seen](QWidget* modal) {
        if (seen)
            seen(modal);
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, static_cast<Qt::Key>(qtKey));
    });
}

int dropPendingModalAnswers() {
    const std::set<QTimer*> waiting = pending();
    for (QTimer* timer : waiting)
        done(timer);
    return int(waiting.size());
}

} // namespace testsupport
