#include "dialogs.h"

#include "msgbox/dlgbox.h"
#include "msgbox/txtbox.h"

#include <QEventLoop>

#include <memory>

namespace cantivo {

int16 dlgmsg(const QString& text, int16 style, const QString& title) {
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
    auto answer = std::make_shared<int16>(style == 0 ? -1 : 0);
    box.answer = answer;
    box.ShowModal();
    return *answer;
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
