// The tray window's icon, its mouse callback, its two timers and the restore sequence.
#include "trayform.h"

#include "core/form1base.h"
#include "core/windowcodes.h"
#include "media/mci/mmcontrol.h"
#include "msgbox/dlgbox.h"
#include "msgbox/txtbox.h"
#include "platform/convert/convert.h"
#include "platform/convert/filenames.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/label.h"
#include "platform/forms/listbox.h"
#include "platform/forms/modality.h"
#include "platform/forms/popupmenu.h"
#include "platform/forms/runtime.h"
#include "platform/forms/windowshown.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QSystemTrayIcon>

#include <utility>

namespace cantivo {

namespace {

// The icon's tooltip holds at most 63 characters; a character made of two UTF-16 units is
// kept whole.
QString tooltipCut(const QString& text) {
    qsizetype end = 0;
    for (int kept = 0; kept < 63 && end < text.size(); ++kept)
        end += text.at(end).isHighSurrogate() && end + 1 < text.size() ? 2 : 1;
    return text.left(end);
}

// " (played of total)" in a pass through the queue, " (Continuous)", or nothing.
QString passCount(const Form1Base& f) {
    if (state.playmode >= 2 || f.File1->ListIndex() < 0 || f.List1->ListCount() == 0)
        return {};
    if (state.continuous != 0)
        return QStringLiteral(" (Continuous)");
    const double total = convert::Val(f.Label2->Caption());
    const double played = total - convert::Val(f.Label4->Caption());
    return " (" + convert::StrTrimmed(played) + " of " + convert::StrTrimmed(total) + ")";
}

QString playerTooltip(const Form1Base& f) {
    switch (f.MMControl1->Mode()) {
    case mci::ModePlaying:
        return "Cantivo - Playing " + state.songname + passCount(f);
    case mci::ModePaused:
        return QStringLiteral("Cantivo - Paused");
    default:
        return QStringLiteral("Cantivo - Stopped");
    }
}

bool nextSongPossible(const Form1Base& f) {
    switch (state.playmode) {
    case 2:
        return f.File1->ListCount() != 0;
    case 3:
        return f.Command19->isEnabled();
    default:
        return f.List1->ListCount() != 0;
    }
}

bool iconCanBeSeen() {
    return trayform().trayAvailable();
}

// Visible, in the normal state, a yield that lasts until the window system shows the window,
// then the focus, which a window behind a modal window leaves to that one. Returns the window
// given the focus.
QWidget* bringBack(QWidget& window) {
    window.setVisible(true);
    window.setWindowState(window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    forms::DoEvents();
    forms::WaitUntilShown(window);
    return forms::BringToFront(window);
}

forms::Form* currentWindow(int16 code) {
    if (code == 9)
        return &msgbox::dlgbox();
    if (code == 10)
        return &msgbox::txtbox();
    return windowofcode(code);
}

} // namespace

TrayForm::TrayForm()
    : clicks_([this](int32 code) {
          if (Loaded())
              Msghook1_Message(code);
      }) {
    Timer1.Tick = [this] { Timer1_Timer(); };
    Timer2.Tick = [this] { Timer2_Timer(); };
    hostWatch.Tick = [this] { watchTrayHost(); };
}

TrayForm::~TrayForm() = default;

void TrayForm::Form_Load() {
    if (Loaded())
        return;
    buildMenu();
    icon_ = new QSystemTrayIcon(form1().windowIcon(), this);
    icon_->setToolTip(QStringLiteral("Cantivo"));
    icon_->show();
    Timer1.setEnabled(true);
    clicks_.watch(*icon_);
    setTrayMenu(&items, iconCanBeSeen);
    hostSeen_ = trayAvailable();
    hostWatch.setEnabled(true);
}

void TrayForm::Form_QueryUnload() {
    if (!Loaded())
        return;
    setTrayMenu(nullptr, nullptr);
    icon_->hide();
    icon_->deleteLater();
    icon_ = nullptr;
    Timer1.setEnabled(false);
    Timer2.setEnabled(false);
    hostWatch.setEnabled(false);
    clicks_.forget();
    // The menu may be open now, when its own Quit closes the program: it goes once it has
    // closed.
    if (menuOpen_)
        mnuBar_->deleteLater();
    else
        delete mnuBar_;
    mnuBar_ = nullptr;
    items = {};
}

void TrayForm::Msghook1_Message(int32 lParam) {
    if (lParam == IconClicks::LeftButtonUp) {
        if (!Timer2.Enabled())
            Timer2.setEnabled(true);
        if (++clickcount == 2) {
            Timer2.setEnabled(false);
            restore();
            clickcount = 0;
        }
    } else if (lParam == IconClicks::RightButtonUp) {
        showpopup();
    }
}

void TrayForm::Timer2_Timer() {
    Timer2.setEnabled(false);
    clickcount = 0;
    // The menu, and the command chosen from it, run once the tick has returned: a timer does
    // not tick again while its handler runs, and the next click on the icon needs this one.
    QMetaObject::invokeMethod(
        this, [this] { showpopup(); }, Qt::QueuedConnection);
}

void TrayForm::Timer1_Timer() {
    const Form1Base& f = form1();
    items.mnuNext->setEnabled(nextSongPossible(f));
    icon_->setToolTip(convert::shownName(tooltipCut(playerTooltip(f))));
}

void TrayForm::showpopup() {
    if (!mnuBar_ || menuOpen_)
        return;
    menuOpen_ = true;
    forms::PopupMenu(*mnuBar_);
    menuOpen_ = false;
    // The command chosen runs once the menu has closed: a window that it opens does not keep
    // the menu counted as open, so the icon opens the menu again meanwhile and after it. The
    // command may end the program and this window with it.
    if (chosen_)
        std::exchange(chosen_, nullptr)();
}

void TrayForm::runChosen(std::function<void()> command) {
    if (menuOpen_)
        chosen_ = std::move(command);
    else
        command();
}

void TrayForm::restore() {
    QPointer<QWidget> focused = bringBack(form1());
    for (int16 code : {2, 3, 4, 5, 6, 8, 9, 10, 11, 12}) {
        forms::Form* window = state.curwin == code ? currentWindow(code) : nullptr;
        if (window && window->Loaded())
            focused = bringBack(*window);
    }
    // The active window is the one just given the focus: on X11 it takes the focus some time
    // after the request, and until then Qt still names the window that had it before. It may
    // have closed during the yields.
    if (focused && focused->isVisible())
        bringBack(*focused);
}

void TrayForm::watchTrayHost() {
    const bool available = trayAvailable();
    // A press on the icon of a host that has gone never gets its release: the next release
    // anywhere in the program would count as a click on the icon.
    if (available != hostSeen_)
        clicks_.forget();
    if (hostSeen_ && !available && !form1().isVisible()) {
        // With its taskbar button, unless it has one of its own anyway.
        Form1Base& f = form1();
        f.setState(forms::WindowState::Normal);
        if (state.showbar == 0)
            f.hidenbar();
        else
            f.Show();
    }
    hostSeen_ = available;
}

TrayForm& trayform() {
    static TrayForm* form = new TrayForm;
    return *form;
}

void registertrayform() {
    setTrayForm([] { trayform().Form_Load(); }, [] { trayform().Form_QueryUnload(); });
}

} // namespace cantivo
