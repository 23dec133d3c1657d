#pragma once
// While an InputBlock lives, the windows it blocks and their controls take no mouse or key
// input from the user and their close boxes do nothing; code may still change and show them,
// and timers run.

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace forms {

class InputBlock : public QObject {
public:
    // Blocks that one window.
    explicit InputBlock(QWidget* window);
    // Blocks every window for which blocks says so, asked at each input. A press of the
    // user's mouse button on a blocked window is handed to pressed, when given.
    explicit InputBlock(std::function<bool(const QWidget* window)> blocks,
                        std::function<void(QWidget* window)> pressed = {});
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<bool(const QWidget* window)> blocks_;
    std::function<void(QWidget* window)> pressed_;
};

} // namespace forms
