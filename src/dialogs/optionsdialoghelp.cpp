// What's-This help of the options dialog and its About button.
#include "optionsdialog.h"

#include "core/help.h"

#include <QEvent>
#include <QWhatsThis>

namespace cantivo {

void Form2::setHelpTopic(QWidget* control, int topic) {
    helpTopics_.insert(control, topic);
    control->installEventFilter(this);
}

void Form2::Command4_Click() {
    QWhatsThis::enterWhatsThisMode();
}

bool Form2::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() != QEvent::WhatsThis && e->type() != QEvent::QueryWhatsThis)
        return DialogForm::eventFilter(watched, e);
    const auto topic = helpTopics_.constFind(watched);
    if (topic == helpTopics_.constEnd())
        return false;
    // The pointer shows help over a control that has a topic; a click there opens it.
    e->accept();
    if (e->type() == QEvent::WhatsThis) {
        QWhatsThis::leaveWhatsThisMode();
        showhelp(*topic);
    }
    return true;
}

void Form2::Command2_Click() {
    showaboutbox();
}

} // namespace cantivo
