#pragma once
// Modal windows. A window shown modal blocks the user's input to every other form of the
// program until it closes; a modal window shown over it blocks it in turn. Windows that are not
// forms (the tray icon, its menu, the help window) take input all the same.

class QWidget;

namespace forms {

// A window becomes modal (in front of those that were modal before) and stops being modal.
void EnterModal(QWidget& window);
void LeaveModal(QWidget& window);

// The modal window in front, or nullptr when none is open.
QWidget* ActiveModal();
// Whether a modal window in front keeps the user's input from this window.
bool BlockedByModal(const QWidget* window);

// Raises the window and gives it the focus. A window that modal windows block stays behind
// them: they are raised over it (restored when minimised), in their order, and the one in front
// takes the focus. Returns
// the window that was given the focus.
QWidget* BringToFront(QWidget& window);

} // namespace forms
