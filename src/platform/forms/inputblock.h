#pragma once
// While an InputBlock lives, a window and its controls take no mouse or key input from the
// user and its close box does nothing; code may still change and show them, and timers run.

#include <QObject>
#include <QPointer>

class QWidget;

namespace forms {

class InputBlock : public QObject {
public:
    explicit InputBlock(QWidget* window);
    ~InputBlock() override;
    InputBlock(const InputBlock&) = delete;
    InputBlock& operator=(const InputBlock&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    QPointer<QWidget> window_;
};

} // namespace forms
