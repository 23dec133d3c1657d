#include "textbox.h"

#include <QKeyEvent>
#include <QTextCursor>

namespace forms {

namespace {
// The colour of an enabled box: a disabled one keeps the desktop's colours for disabled text
// boxes, so that it looks disabled.
void setColour(QWidget* w, QPalette::ColorRole role, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
    w->setPalette(p);
}
} // namespace

int keyAscii(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    case Qt::Key_Backspace:
        return 8;
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Tab:
        return 9;
    case Qt::Key_Delete:
        // An editing key like the arrows, though X11 gives it the character 127.
        return 0;
    default:
        break;
    }
    const QString text = e->text();
    return text.isEmpty() ? 0 : text.at(0).unicode();
}

bool keySwallowed(const std::function<void(int& keyAscii)>& keyPress, QKeyEvent* e) {
    int code = keyAscii(e);
    if (code == 0 || !keyPress)
        return false;
    keyPress(code);
    if (code != 0)
        return false;
    e->accept();
    return true;
}

TextBox::TextBox(QWidget* parent) : Control<QLineEdit>(parent) {
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (Change)
            Change();
    });
}

void TextBox::setText(const QString& value) {
    if (value == text())
        return;
    QLineEdit::setText(value);
    if (Change)
        Change();
}

int TextBox::SelStart() const {
    return hasSelectedText() ? selectionStart() : cursorPosition();
}

void TextBox::setSelStart(int start) {
    deselect();
    setCursorPosition(std::clamp(start, 0, static_cast<int>(text().size())));
}

void TextBox::setSelLength(int length) {
    const int start = SelStart();
    setSelection(start, std::clamp(length, 0, static_cast<int>(text().size()) - start));
}

void TextBox::setForeColor(const QColor& c) {
    setColour(this, QPalette::Text, c);
}
void TextBox::setBackColor(const QColor& c) {
    setColour(this, QPalette::Base, c);
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    if (!keySwallowed(KeyPress, e))
        QLineEdit::keyPressEvent(e);
}

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : Control<QPlainTextEdit>(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!inCode_ && Change)
            Change();
    });
}

void MultiLineTextBox::setText(const QString& value) {
    if (value == toPlainText())
        return;
    inCode_ = true;
    setPlainText(value);
    inCode_ = false;
    if (Change)
        Change();
}

QString MultiLineTextBox::SelText() const {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

void MultiLineTextBox::setForeColor(const QColor& c) {
    setColour(this, QPalette::Text, c);
}
void MultiLineTextBox::setBackColor(const QColor& c) {
    setColour(this, QPalette::Base, c);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* e) {
    if (!keySwallowed(KeyPress, e))
        QPlainTextEdit::keyPressEvent(e);
}

} // namespace forms
