/*
 * Talks to the X server directly, over Qt's own connection, to set window properties and to follow
 * what the window manager does with a window. Taskbar state goes either into the window's property
 * or to the window manager as a request, depending on whether the window is mapped; for a window
 * about to be shown, an event filter repeats it as a request at the first expose. The waiting
 * functions poll the server until the window is held or released. Without an X11 connection every
 * public function returns at once.
 */
#include "windowmanager.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <thread>
#include <vector>

namespace forms {

namespace {

// Null when there is no application object or it does not run on X11; callers take that as the
// sign to do nothing.
xcb_connection_t* x11() {
    const auto* native =
        qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return native ? native->connection() : nullptr;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // The 0 asks the server to create the name if it is new, so XCB_ATOM_NONE comes back only when
    // the request fails.
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(c, 0, static_cast<std::uint16_t>(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return a;
}

std::vector<xcb_atom_t> atomsOf(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property) {
    std::vector<xcb_atom_t> atoms;
    // Reads at most 1024 units of 32 bits, which is 1024 atoms, and leaves the property in place.
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, w, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    // A missing property has another type, so it gives an empty list just as a failed request
    // does.
    if (reply && reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* data = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes four: 12 bytes are 3 atoms.
        atoms.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return atoms;
}

xcb_window_t rootOf(xcb_connection_t* c) {
    // The root window of the connection's first screen.
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// The object name by which a later call finds and replaces a filter that has not fired yet.
constexpr const char* ExposeOnceName = "cantivoSkipTaskbarOnExpose";

// Sends the state to the window manager at the window's first expose event.
class ExposeOnce : public QObject {
public:
    // Owned by the native window, so the filter goes when that window does. The window handle must
    // exist already.
    ExposeOnce(QWidget& widget, bool skip)
        : QObject(widget.windowHandle()), widget_(&widget), skip_(skip) {
        setObjectName(ExposeOnceName);
        widget.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* window = qobject_cast<QWindow*>(watched);
        if (e->type() == QEvent::Expose && window && window->isExposed()) {
            // Removed at the first real expose, so the request is sent once per showing.
            window->removeEventFilter(this);
            // The widget may have been destroyed or hidden since the filter was installed.
            if (widget_ && widget_->isVisible())
                setSkipTaskbar(*widget_, skip_, true);
            // Deletion is deferred because this object is still running its own event handler.
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> widget_;
    bool skip_;
};

} // namespace

void setSkipTaskbarOnMapping(QWidget& window, bool skip) {
    if (!x11())
        return;
    // Must come before the handle is fetched: its winId() call creates the native window if there
    // is none yet.
    setSkipTaskbar(window, skip, false);
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    // Only the newest state is sent: one asked for at an earlier showing is stale.
    delete handle->findChild<QObject*>(ExposeOnceName, Qt::FindDirectChildrenOnly);
    new ExposeOnce(window, skip);
}

void setSkipTaskbar(QWidget& window, bool skip, bool mapped) {
    xcb_connection_t* c = x11();
    if (!c)
        return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(c, "_NET_WM_STATE_SKIP_TASKBAR");
    if (mapped) {
        // A mapped window's state belongs to the window manager: it is asked for the change.
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = w;
        message.type = state;
        // The unset data32[2] stays 0 from the initialiser, meaning that no second state is
        // changed.
        message.data.data32[0] = skip ? 1 : 0; // _NET_WM_STATE_ADD or _REMOVE
        message.data.data32[1] = skipTaskbar;
        message.data.data32[3] = 1; // from an application
        // Sent to the root window with these masks, the message reaches the window manager, which
        // listens there, and not the window itself.
        xcb_send_event(c, 0, rootOf(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(c);
        return;
    }
    // An unmapped window's own property, which the window manager reads when it maps the
    // window (Qt keeps the atoms that it does not set itself).
    std::vector<xcb_atom_t> atoms = atomsOf(c, w, state);
    // Other states in the list are kept, and erasing first means the atom is never listed twice.
    std::erase(atoms, skipTaskbar);
    if (skip)
        atoms.push_back(skipTaskbar);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, w, state, XCB_ATOM_ATOM, 32,
                        static_cast<std::uint32_t>(atoms.size()), atoms.data());
    xcb_flush(c);
}

namespace {

// A window manager counts as running when the root window's property holds at least one window id,
// which is 4 bytes.
bool windowManagerRuns(xcb_connection_t* c) {
    const xcb_atom_t check = atom(c, "_NET_SUPPORTING_WM_CHECK");
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, rootOf(c), check, XCB_ATOM_WINDOW, 0, 1);
    xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr);
    const bool runs = reply && xcb_get_property_value_length(reply) >= 4;
    free(reply);
    return runs;
}

// Whether the window manager holds the window: its WM_STATE is normal or iconic, or it still
// has the window inside a frame of its own.
bool heldByWindowManager(xcb_connection_t* c, xcb_window_t w) {
    const xcb_atom_t wmState = atom(c, "WM_STATE");
    constexpr std::uint32_t WithdrawnState = 0;
    // Both requests go out before either reply is awaited, which saves a round trip on each poll.
    const xcb_get_property_cookie_t stateCookie = xcb_get_property(c, 0, w, wmState, wmState, 0, 1);
    const xcb_query_tree_cookie_t treeCookie = xcb_query_tree(c, w);
    xcb_get_property_reply_t* state = xcb_get_property_reply(c, stateCookie, nullptr);
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, treeCookie, nullptr);
    // A missing or unreadable WM_STATE counts as not managed, the same as a value of 0.
    const bool managed =
        state && state->format == 32 && xcb_get_property_value_length(state) >= 4 &&
        *static_cast<const std::uint32_t*>(xcb_get_property_value(state)) != WithdrawnState;
    // A window without a frame is a direct child of the root. One already marked withdrawn but
    // still inside a frame counts as held, so waiting for its release goes on.
    const bool framed = tree && tree->parent != tree->root;
    free(state);
    free(tree);
    return managed || framed;
}

// Waits until held(window) is wanted, at most limitMs, without handling events: the window
// manager works in another process.
void waitForWindowManager(QWidget& window, bool wanted, int limitMs) {
    xcb_connection_t* c = x11();
    // The created test comes before winId(), which would otherwise create a native window just to
    // wait for it.
    if (!c || !window.testAttribute(Qt::WA_WState_Created) || !windowManagerRuns(c))
        return;
    const auto w = static_cast<xcb_window_t>(window.winId());
    // Requests still buffered, such as a map or unmap, go out before the first check.
    xcb_flush(c);
    // A limit of 500 gives up to 100 checks, 5 ms apart. Running out of time is not reported to
    // the caller.
    for (int waited = 0; waited < limitMs; waited += 5) {
        if (heldByWindowManager(c, w) == wanted)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

} // namespace

void waitUntilManaged(QWidget& window, int limitMs) {
    waitForWindowManager(window, true, limitMs);
}

void waitUntilWithdrawn(QWidget& window, int limitMs) {
    waitForWindowManager(window, false, limitMs);
}

void setFixedDecorations(QWidget& window, bool closeBox) {
    xcb_connection_t* c = x11();
    if (!c)
        return;
    // With a close box the five values are 3, 36, 10, 0, 0; without one the second is 4. The two
    // flags say that the functions and decorations fields are to be obeyed.
    constexpr std::uint32_t HintsFunctions = 1, HintsDecorations = 2;
    constexpr std::uint32_t FuncMove = 4, FuncClose = 32;
    constexpr std::uint32_t DecorBorder = 2, DecorTitle = 8;
    // flags, functions, decorations, input mode, status
    const std::array<std::uint32_t, 5> hints{HintsFunctions | HintsDecorations,
                                             FuncMove | (closeBox ? FuncClose : 0),
                                             DecorBorder | DecorTitle, 0, 0};
    const xcb_atom_t motif = atom(c, "_MOTIF_WM_HINTS");
    // This property uses its own name as its type, hence the same atom twice.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), motif,
                        motif, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
    xcb_flush(c);
}

} // namespace forms
