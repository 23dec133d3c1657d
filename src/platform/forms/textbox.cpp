#include "textbox.h"

#include "platform/convert/filenames.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <vector>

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

// A paragraph that goes on from the one before it, a piece of a long line.
constexpr int PieceState = 1;
// A line longer than this is held in pieces of about this length.
constexpr qsizetype LongLine = 16384;
constexpr qsizetype PieceLength = 4096;

// Where a long line is cut: after the last blank of a piece's length, else at that length,
// never between the two halves of a surrogate pair.
qsizetype pieceEnd(QStringView line, qsizetype start) {
    qsizetype end = start + PieceLength;
    if (end >= line.size())
        return line.size();
    for (qsizetype i = end; i > start + PieceLength / 2; --i) {
        if (line[i - 1] == u' ')
            return i;
    }
    if (line[end - 1].isHighSurrogate())
        --end;
    return end;
}

// For each paragraph that the text makes when its long lines are cut into pieces, whether it
// goes on from the one before; empty when no line is long, or where the text holds characters
// that the box makes paragraphs of besides "\n".
std::vector<bool> pieceStarts(const QString& text) {
    if (text.size() <= LongLine || text.contains(u'\r') || text.contains(QChar::ParagraphSeparator))
        return {};
    std::vector<bool> goesOn;
    bool cut = false;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        goesOn.push_back(false);
        if (line.size() <= LongLine)
            continue;
        cut = true;
        for (qsizetype at = pieceEnd(line, 0); at < line.size(); at = pieceEnd(line, at))
            goesOn.push_back(true);
    }
    return cut ? goesOn : std::vector<bool>{};
}

// The text with a "\n" at each cut of its long lines.
QString inPieces(const QString& text) {
    QString out;
    out.reserve(text.size() + text.size() / PieceLength + 1);
    bool first = true;
    for (const QStringView line : QStringView(text).split(u'\n')) {
        if (!first)
            out += u'\n';
        first = false;
        if (line.size() <= LongLine) {
            out += line;
            continue;
        }
        qsizetype start = 0;
        for (qsizetype at = pieceEnd(line, 0);; at = pieceEnd(line, at)) {
            out += line.mid(start, at - start);
            if (at >= line.size())
                break;
            out += u'\n';
            start = at;
        }
    }
    return out;
}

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
    if (value == Text())
        return;
    // The quick way of breaking lines is taken before long words come in, and left only
    // after they have gone.
    const bool slow = wrapsSlowly(value);
    if (slow)
        setWordWrapMode(QTextOption::WrapAnywhere);
    inCode_ = true;
    const std::vector<bool> goesOn = pieceStarts(value);
    setPlainText(goesOn.empty() ? value : inPieces(value));
    if (!goesOn.empty() && document()->blockCount() == static_cast<int>(goesOn.size())) {
        int i = 0;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next(), ++i)
            b.setUserState(goesOn[static_cast<std::size_t>(i)] ? PieceState : -1);
    } else if (!goesOn.empty()) {
        setPlainText(value);
    }
    inCode_ = false;
    if (!slow)
        setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    if (Change)
        Change();
}

QString MultiLineTextBox::Text() const {
    return textBetween(0, document()->characterCount() - 1);
}

QString MultiLineTextBox::textBetween(int from, int to) const {
    QString text;
    for (QTextBlock b = document()->findBlock(from); b.isValid() && b.position() <= to;
         b = b.next()) {
        if (b.position() > from && b.userState() != PieceState)
            text += u'\n';
        const int start = std::max(from - b.position(), 0);
        text += b.text().mid(start, std::max(0, to - b.position() - start));
    }
    return text;
}

QString MultiLineTextBox::SelText() const {
    const QTextCursor cursor = textCursor();
    QString text = textBetween(cursor.selectionStart(), cursor.selectionEnd());
    text.replace(u'\n', QStringLiteral("\r\n"));
    text.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
    return text;
}

QMimeData* MultiLineTextBox::createMimeDataFromSelection() const {
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(textBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void MultiLineTextBox::setForeColor(const QColor& c) {
    setColour(this, QPalette::Text, c);
}
void MultiLineTextBox::setBackColor(const QColor& c) {
    setColour(this, QPalette::Base, c);
}

void MultiLineTextBox::keyPressEvent(QKeyEvent* e) {
    if (keySwallowed(KeyPress, e))
        return;
    // Between two pieces of a line there is no character: a key that would take or step over
    // the one there takes or steps over the character beyond it instead.
    QTextCursor cursor = textCursor();
    const QTextBlock block = cursor.block();
    const bool plain = e->modifiers() == Qt::NoModifier && !cursor.hasSelection();
    if (plain && cursor.atBlockStart() && block.userState() == PieceState &&
        (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Left)) {
        cursor.setPosition(cursor.position() - 1);
        setTextCursor(cursor);
    } else if (plain && cursor.atBlockEnd() && block.next().isValid() &&
               block.next().userState() == PieceState &&
               (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Right)) {
        cursor.setPosition(cursor.position() + 1);
        setTextCursor(cursor);
    }
    QPlainTextEdit::keyPressEvent(e);
}

} // namespace forms
