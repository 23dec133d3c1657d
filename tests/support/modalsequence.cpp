/*
 * Chains modal answers through a shared queue: each window's callback logs what it shows, then
 * schedules the answer for the window after it.
 */
#include "modalsequence.h"

#include "modalanswer.h"

#include "msgbox/txtbox.h"
#include "platform/forms/textbox.h"
#include "state/sharedstate.h"

#include <QWidget>

#include <deque>

namespace testsupport {

namespace {

void answerNext(std::shared_ptr<std::deque<ModalAnswer>> queue, ModalLog log) {
    if (queue->empty())
        return;
    const ModalAnswer answer = queue->front();
    queue->pop_front();
    answerNextModal(answer.caption, answer.typed, [queue, log](QWidget* window) {
        // Read before anything is typed, so an input box still holds its default text.
        auto* input = dynamic_cast<msgbox::TxtBox*>(window);
        log->push_back(
            {window->windowTitle(), input ? input->Text1->Text() : cantivo::state.dlgtext});
        // Scheduled before this window's button is clicked, since that click may open the next
        // window.
        answerNext(queue, log);
    });
}

} // namespace

ModalLog answerInTurn(std::vector<ModalAnswer> answers) {
    auto log = std::make_shared<std::vector<ModalSeen>>();
    answerNext(std::make_shared<std::deque<ModalAnswer>>(answers.begin(), answers.end()), log);
    return log;
}

} // namespace testsupport
