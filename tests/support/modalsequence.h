#pragma once
// Answers the next modal windows in turn, one answer each, and records what each showed.

#include <QString>

#include <memory>
#include <vector>

namespace testsupport {

struct ModalAnswer {
    QString caption; // the button to click
    QString typed{}; // typed into the focused text box first
};

struct ModalSeen {
    QString title;
    // The message box's text, or the input box's default text.
    QString text;
};

// The windows seen so far, in order.
using ModalLog = std::shared_ptr<std::vector<ModalSeen>>;
ModalLog answerInTurn(std::vector<ModalAnswer> answers);

} // namespace testsupport
