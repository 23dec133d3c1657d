#pragma once
// Answers the next modal window that opens by clicking one of its buttons, as a user would.
// Schedule the answer before the call that opens the window.

#include <QString>

#include <functional>

class QWidget;

namespace testsupport {

// Clicks the button captioned `caption` in the next modal window that opens. When `typed` is
// given, it is typed into the window's focused text box first (replacing a selection).
// `seen` (optional) receives the window when it opens, before the click.
void answerNextModal(const QString& caption, const QString& typed = {},
                     std::function<void(QWidget*)> seen = {});
// Answers the next file dialog: chooses path, or cancels when path is empty. `then` (optional)
// runs just before, to schedule the answer to a window that the choice opens.
void answerNextFileDialog(const QString& path, std::function<void()> then = {});
// Presses a key in the next modal window instead of clicking.
void pressKeyInNextModal(int qtKey, std::function<void(QWidget*)> seen = {});

// Drops every answer still waiting for its window and says how many there were. Each test
// ends with none waiting: one left over would answer a window of a later test.
int dropPendingModalAnswers();

} // namespace testsupport
