#pragma once
// The tray icon's clicks as the mouse codes of its callback. Qt reports a click on the icon
// when the button goes down, and on X11 from inside the icon window's own mouse handler, a
// window that Qt replaces when the tray host restarts. So the code is delivered once the
// button is up again, and always later from the event loop, never from inside Qt's signal: a
// menu or a modal window that the code opens never runs inside a handler that may be gone.

#include "state/sharedstate.h"

#include <QObject>
#include <QSystemTrayIcon>

#include <functional>

namespace cantivo {

class IconClicks : public QObject {
public:
    // The codes of the left and right button released.
    static constexpr int32 LeftButtonUp = 514;
    static constexpr int32 RightButtonUp = 517;

    explicit IconClicks(std::function<void(int32 code)> deliver);
    // Takes the clicks of this icon.
    void watch(QSystemTrayIcon& icon);
    // Drops a click whose release is still awaited: its icon went away, or came back.
    void forget();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void activated(QSystemTrayIcon::ActivationReason reason);
    void waitForRelease(int32 code, Qt::MouseButton button);
    void deliverLater(int32 code);

    std::function<void(int32 code)> deliver_;
    // The click whose button is still down, if any.
    int32 pending_ = 0;
    Qt::MouseButton pendingButton_ = Qt::NoButton;
};

} // namespace cantivo
