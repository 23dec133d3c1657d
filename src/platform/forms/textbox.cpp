#include "textbox.h"

#include "platform/convert/filenames.h"

#include <QKeyEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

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

// Breaking lines at word boundaries takes time that grows with the square of the length of
// each word longer than a line: one word of a million characters would hold the window for
// minutes. Where the words of a text would cost more than this, a box breaks lines anywhere.
constexpr qint64 LongerThanALine = 100;
constexpr qint64 WrapCostLimit = 100'000'000;
// An edit is looked at this far around: enough to see one word that costs the limit alone.
constexpr int AroundAnEdit = 10'001;

bool wrapsSlowly(const QString& text) {
    qint64 cost = 0;
    qint64 run = 0;
    for (const QChar c : text) {
        if (!c.isSpace()) {
            ++run;
            continue;
        }
        if (run > LongerThanALine)
            cost += run * run;
        run = 0;
        if (cost > WrapCostLimit)
            return true;
    }
    if (run > LongerThanALine)
        cost += run * run;
    return cost > WrapCostLimit;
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

void TextBox::setName(const QString& name) {
    name_ = name;
    setText(convert::shownName(name));
}

QString TextBox::Name() const {
    return convert::nameFromShown(text(), name_);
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
    // An edit can make long words too: a paste, or a blank taken out between two words.
    connect(document(), &QTextDocument::contentsChange, this, [this](int position, int, int added) {
        if (inCode_ || wordWrapMode() == QTextOption::WrapAnywhere)
            return;
        QTextCursor around(document());
        around.setPosition(std::max(0, position - AroundAnEdit));
        around.setPosition(
            std::min(document()->characterCount() - 1, position + added + AroundAnEdit),
            QTextCursor::KeepAnchor);
        if (wrapsSlowly(around.selectedText()))
            setWordWrapMode(QTextOption::WrapAnywhere);
    });
}

void MultiLineTextBox::setText(const QString& value) {
    if (value == toPlainText())
        return;
    // The quick way of breaking lines is taken before long words come in, and left only
    // after they have gone.
    const bool slow = wrapsSlowly(value);
    if (slow)
        setWordWrapMode(QTextOption::WrapAnywhere);
    inCode_ = true;
    setPlainText(value);
    inCode_ = false;
    if (!slow)
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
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
