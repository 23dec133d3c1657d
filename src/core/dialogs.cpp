/*
 * Runs the program's two shared modal boxes: text and title go in through the shared state, and
 * the result comes back once ShowModal returns.
 */
#include "dialogs.h"

#include "msgbox/dlgbox.h"
#include "msgbox/txtbox.h"
#include "platform/forms/commandbutton.h"

#include <QEventLoop>

#include <memory>

namespace cantivo {

int16 dlgmsg(const QString& text, int16 style, const QString& title) {
    // Tested again after each wakeup, because another waiting call may have opened the box first.
    // The shared texts are written only after this wait.
    msgbox::DlgBox& box = msgbox::dlgbox();
    // One box at a time: wait for the open one to close; each call keeps its own answer.
    while (box.Loaded()) {
        QEventLoop loop;
        box.whenClosed([&loop] { loop.quit(); });
        loop.exec();
    }
    state.dlgtext = text;
    state.dlgstyle = style;
    state.dlgtitle = title;
    // Starts as OK's -1 or No's 0, which the caller gets if nothing else is stored. The pointer is
    // this call's own, so a later call giving the box a new one leaves this answer alone.
    auto answer = std::make_shared<int16>(style == 0 ? -1 : 0);
    box.answer = answer;
    box.ShowModal();
    return *answer;
}

void answeropenbox() {
    msgbox::DlgBox& box = msgbox::dlgbox();
    if (box.Loaded())
        (box.Command1->Visible() ? box.Command1 : box.Command3)->press();
}

QString txtinput(const QString& prompt, const QString& title, const QString& defaultText) {
    msgbox::TxtBox& box = msgbox::txtbox();
    state.dlgtext = prompt;
    state.dlgtitle = title;
    state.txtresult = defaultText;
    box.ShowModal();
    return state.txtresult;
}

} // namespace cantivo
