/*
 * Finds controls that a window cuts off and captions that do not fit, and describes each finding
 * in a line of text, so an empty list means that nothing was found. Both checks start from the
 * same list of shown controls. One compares their rectangles with the window and the container;
 * the other works out from the style and the font metrics what room a caption has and what its
 * text takes, and for labels also looks at the neighbours. Nothing is painted, so the results hold
 * for the geometry and fonts at the time of the call.
 */
#include "wholewindow.h"

#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/frame.h"
#include "platform/forms/label.h"
#include "platform/forms/line.h"
#include "platform/forms/listbox.h"
#include "platform/forms/optionbutton.h"
#include "platform/forms/textbox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QStyle>
#include <QStyleOption>

#include <optional>
#include <vector>

namespace testsupport {

namespace {

// The controls of the forms layer that the window shows, the etched lines left out: they are
// drawings, and one reaches above the main window by design.
std::vector<QWidget*> shownControls(const QWidget& window) {
    std::vector<QWidget*> out;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        // The search goes through all levels, so controls inside frames are found too. isVisibleTo
        // asks whether a control would show if the window did, so the window itself may be hidden.
        if (dynamic_cast<forms::Geometry*>(w) && w->isVisibleTo(&window))
            out.push_back(w);
    }
    return out;
}

QString describe(const QWidget* w) {
    QString caption;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        caption = b->text();
    else if (const auto* l = dynamic_cast<const forms::Label*>(w))
        caption = l->Caption();
    else if (const auto* f = dynamic_cast<const forms::Frame*>(w))
        caption = f->Caption();
    // The cast is not checked: w has to be a forms::Geometry, as each widget from shownControls
    // is.
    const auto* g = dynamic_cast<const forms::Geometry*>(w);
    return QStringLiteral("%1 \"%2\" at %3, %4 (%5 x %6 twips)")
        .arg(QString::fromLatin1(w->metaObject()->className()), caption.left(40))
        .arg(g->Left())
        .arg(g->Top())
        .arg(g->Width())
        .arg(g->Height());
}

QRect inWindow(const QWidget* w, const QWidget& window) {
    return {w->mapTo(&window, QPoint(0, 0)), w->size()};
}

QStyleOptionButton buttonOption(const QAbstractButton* b) {
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.text = b->text();
    opt.icon = b->icon();
    opt.iconSize = b->iconSize();
    // A style may keep extra space around a default button, which changes the room for its text,
    // so both features have to be in the option.
    if (const auto* push = qobject_cast<const QPushButton*>(b)) {
        if (push->isDefault())
            opt.features |= QStyleOptionButton::DefaultButton;
        if (push->autoDefault())
            opt.features |= QStyleOptionButton::AutoDefaultButton;
    }
    return opt;
}

// Where a caption is drawn in its control, in the control's coordinates; none without one.
struct Caption {
    QRect room;  // what the control leaves for it
    QRect drawn; // what the text takes
};

std::optional<Caption> captionOf(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (b->text().isEmpty())
            return std::nullopt;
        const QStyleOptionButton opt = buttonOption(b);
        const QStyle::SubElement element =
            qobject_cast<const QPushButton*>(b)           ? QStyle::SE_PushButtonContents
            : dynamic_cast<const forms::OptionButton*>(b) ? QStyle::SE_RadioButtonContents
                                                          : QStyle::SE_CheckBoxContents;
        const QRect room = b->style()->subElementRect(element, &opt, b);
        const Qt::Alignment align = element == QStyle::SE_PushButtonContents
                                        ? Qt::AlignCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter;
        // The mnemonic flag leaves the marking "&" out of the measure, so "&OK" is as wide as
        // "OK".
        const QSize text = fm.size(Qt::TextShowMnemonic, b->text());
        // alignedRect does not clip. A text of 60 pixels centred in a room of 50 starts 5 pixels
        // to the left of it and keeps its full width, which is what lets the caller see that it
        // does not fit.
        return Caption{room, QStyle::alignedRect(b->layoutDirection(), align, text, room)};
    }
    if (const auto* l = dynamic_cast<const forms::Label*>(w)) {
        if (l->text().isEmpty())
            return std::nullopt;
        // The room that the label leaves its text: inside its frame, less the indent that a
        // framed label keeps on the sides that its text is aligned to.
        QRect room = l->contentsRect();
        // Follows QLabel's own rule: a negative indent means half the width of an "x" if the label
        // has a frame, and none otherwise. An "x" of 6 pixels gives 3.
        const int indent = l->indent() >= 0
                               ? l->indent()
                               : (l->frameWidth() > 0 ? fm.horizontalAdvance('x') / 2 : 0);
        const Qt::Alignment align = l->alignment();
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (align & Qt::AlignRight)
            room.setRight(room.right() - indent);
        if (align & Qt::AlignTop)
            room.setTop(room.top() + indent);
        if (align & Qt::AlignBottom)
            room.setBottom(room.bottom() - indent);
        // A wrapped text grows downwards, so one that is too long for its label is found by its
        // height, and an unwrapped one by its width.
        const int flags = static_cast<int>(align) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        const QSize text = fm.boundingRect(room, flags, l->text()).size();
        return Caption{room, QStyle::alignedRect(l->layoutDirection(), align, text, room)};
    }
    if (const auto* f = dynamic_cast<const forms::Frame*>(w)) {
        if (f->title().isEmpty())
            return std::nullopt;
        // The title is measured against the frame's whole rectangle, so it is reported only when
        // it is larger than the frame itself.
        return Caption{f->rect(), f->captionRect()};
    }
    return std::nullopt;
}

// What a neighbour of a label takes in their container: a label or a check box only its
// caption (and tick), a button, text box or list its whole place; frames, panels, pictures and
// sliders are backgrounds.
std::optional<QRect> takenBy(const QWidget* w) {
    if (dynamic_cast<const forms::Label*>(w)) {
        const auto caption = captionOf(w);
        return caption ? std::optional(caption->drawn.translated(w->pos())) : std::nullopt;
    }
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
        if (qobject_cast<const QPushButton*>(b))
            return w->geometry();
        const QStyleOptionButton opt = buttonOption(b);
        const bool radio = dynamic_cast<const forms::OptionButton*>(b) != nullptr;
        QRect taken = b->style()->subElementRect(
            radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator, &opt, b);
        if (const auto caption = captionOf(w))
            taken |= caption->drawn;
        return taken.translated(w->pos());
    }
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
        qobject_cast<const QComboBox*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return w->geometry();
    return std::nullopt;
}

// A caption runs into what stands beside it unless a pixel's gap is left between them; the
// line boxes of texts on adjacent rows may share a pixel.
bool collide(const QRect& text, const QRect& taken) {
    // The text is widened by a pixel on both sides. If its last column is 29, a neighbour that
    // starts at 30 collides and one that starts at 31 does not. Rectangles that do not meet give
    // an empty one of height 0.
    const QRect shared = text.adjusted(-1, 0, 1, 0).intersected(taken);
    return shared.height() > 1;
}

} // namespace

QStringList cutControls(const QWidget& window, Holds holds,
                        const QList<const QWidget*>& atTheEdge) {
    QStringList out;
    const QRect inside = window.rect();
    for (const QWidget* w : shownControls(window)) {
        const QRect place = inWindow(w, window);
        const bool outside = !place.intersects(inside);
        // In this mode a control wholly outside the window counts as not shown and is passed over;
        // otherwise it is reported as cut.
        if (holds == Holds::EveryControlItShows && outside)
            continue;
        // A control in atTheEdge is excused only from the window's edge and goes on to the check
        // against its container. That check is skipped when the window is the container, as this
        // one covers it. A control gets at most one line.
        if (!inside.contains(place) && !atTheEdge.contains(w))
            out << describe(w) + QStringLiteral(": cut by the window's edge");
        else if (const QWidget* container = w->parentWidget();
                 container != &window && !container->rect().contains(w->geometry()))
            out << describe(w) + QStringLiteral(": cut by its container's edge");
    }
    return out;
}

QStringList captionsThatDoNotFit(const QWidget& window,
                                 const QList<const QWidget*>& captionOutside) {
    QStringList out;
    const std::vector<QWidget*> controls = shownControls(window);
    for (const QWidget* w : controls) {
        const auto caption = captionOf(w);
        // A control in captionOutside is not examined itself, but it still counts as a neighbour
        // of the labels around it.
        if (!caption || captionOutside.contains(w))
            continue;
        if (caption->drawn.width() > caption->room.width() ||
            caption->drawn.height() > caption->room.height()) {
            out << describe(w) + QStringLiteral(": the caption takes %1 x %2 pixels of %3 x %4")
                                     .arg(caption->drawn.width())
                                     .arg(caption->drawn.height())
                                     .arg(caption->room.width())
                                     .arg(caption->room.height());
            // A caption too large for its own room is reported once; its oversized rectangle would
            // only add collisions that follow from the same cause.
            continue;
        }
        if (!dynamic_cast<const forms::Label*>(w))
            continue;
        const QRect text = caption->drawn.translated(w->pos());
        for (const QWidget* other : controls) {
            // Only siblings are compared, since their positions share one coordinate system. Two
            // labels that run into each other can be reported twice, once from each side.
            if (other == w || other->parentWidget() != w->parentWidget())
                continue;
            if (const auto taken = takenBy(other); taken && collide(text, *taken))
                out << describe(w) + QStringLiteral(": the caption runs into ") + describe(other);
        }
    }
    return out;
}

} // namespace testsupport
