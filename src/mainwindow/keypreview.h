#pragma once
// Key releases anywhere in one window reach the window first, whichever control has the focus.

#include <QObject>

#include <functional>

class QWidget;

namespace cantivo {

class KeyPreview : public QObject {
public:
    // Watches the window's keys for as long as the window exists.
    KeyPreview(QWidget* window, std::function<void(int key)> keyUp);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
    std::function<void(int key)> keyUp_;
    // The release already passed on, until the next key press.
    const QEvent* handled_ = nullptr;
};

} // namespace cantivo
