#include <gtest/gtest.h>
#include "modalanswer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace testsupport {

namespace {

// Polls for the modal window, then acts on it once.
void whenModalOpens(std::function<void(QWidget*)> act) {
    auto timer = std::make_shared<QTimer>();
    auto tries = std::make_shared<int>(0);
    timer->setInterval(5);
    QObject::connect(timer.get(), &QTimer::timeout, [timer, tries, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            if (++*tries > 2000)
                timer->stop();
            return;
        }
        timer->stop();
        act(modal);
    });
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

void pressKeyInNextModal(int qtKey, std::function<void(QWidget*)> seen) {
    whenModalOpens([qtKey, seen](QWidget* modal) {
        if (seen)
            seen(modal);
        QWidget* target = modal->focusWidget() ? modal->focusWidget() : modal;
        QTest::keyClick(target, static_cast<Qt::Key>(qtKey));
    });
}

} // namespace testsupport
