#pragma once
#include "control.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace forms {

// The key code a KeyPress handler sees: 13 for Return and keypad Enter, 8 for Backspace,
// 27 for Escape, else the character typed (0 for keys that type nothing, Delete among them).
int keyAscii(const QKeyEvent* e);
// Raises a KeyPress handler for a key; true when the handler swallowed the key (set its code
// to 0).
bool keySwallowed(const std::function<void(int& keyAscii)>& keyPress, QKeyEvent* e);

// A one-line text box. Text set by code to a different value raises Change once; each edit
// by the user raises it once. KeyPress may set its code to 0 to swallow the key.
class TextBox : public Control<QLineEdit> {
public:
    explicit TextBox(QWidget* parent);
    QString Text() const { return text(); }
    void setText(const QString& text);
    // A file name or path: the bytes of it that are not UTF-8 show as a replacement mark, and
    // Name() gives them back where the text still begins or ends as it was set.
    void setName(const QString& name);
    QString Name() const;
    int SelStart() const;
    int SelLength() const { return selectedText().size(); }
    void setSelStart(int start);
    void setSelLength(int length);
    QString SelText() const { return selectedText(); }
    void setForeColor(const QColor& c);
    void setBackColor(const QColor& c);

    std::function<void()> Change;
    std::function<void(int& keyAscii)> KeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QString name_;
};

// A multi-line text box with a vertical scroll bar. Lines break at word boundaries, or
// anywhere while the text holds words too long for that to be quick.
//
// A line far longer than a screen is held in pieces, each a paragraph of the box that goes on
// from the one before it without a line break, so that a key typed into it lays out one piece
// rather than the whole line. Text gives the line back whole, character for character.
class MultiLineTextBox : public Control<QPlainTextEdit> {
public:
    explicit MultiLineTextBox(QWidget* parent);
    QString Text() const;
    void setText(const QString& text);
    void setForeColor(const QColor& c);
    void setBackColor(const QColor& c);
    void setLocked(bool locked) { setReadOnly(locked); }
    // The selected text, each line break in it as "\r\n".
    QString SelText() const;

    std::function<void()> Change;
    std::function<void(int& keyAscii)> KeyPress;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The text from one position of the box to another, a line break between paragraphs that
    // are lines of their own.
    QString textBetween(int from, int to) const;

    bool inCode_ = false;
};

} // namespace forms
