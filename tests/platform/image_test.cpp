// A picture's Click and DblClick from the mouse events a desktop delivers.
#include "platform/forms/image.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Kind { Press, Release, Double };

struct Event {
    Kind kind;
    // The defaults describe a left-button event over the picture, so a case spells out only what
    // differs from that.
    bool inside = true;
    Qt::MouseButton button = Qt::LeftButton;
};

void send(QWidget& w, const Event& e) {
    // The test resizes the picture to 40 by 30, so (5, 5) lies within it and the outside point is
    // at x = 60, 20 pixels past the right edge.
    const QPointF at = e.inside ? QPointF(5, 5) : QPointF(w.width() + 20, 5);
    const QEvent::Type type = e.kind == Kind::Press     ? QEvent::MouseButtonPress
                              : e.kind == Kind::Release ? QEvent::MouseButtonRelease
                                                        : QEvent::MouseButtonDblClick;
    // Qt reports the buttons held after the event, so a release names none while a press or double
    // click includes its own button.
    const Qt::MouseButtons held = e.kind == Kind::Release ? Qt::NoButton : e.button;
    QMouseEvent event(type, at, w.mapToGlobal(at), e.button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

TEST(Image, ClickNeedsAPressAndAReleaseOverThePictureAndADoubleClickCountsOnce) {
    using K = Kind;
    // The last two sequences differ in whether a Press precedes the Double. Both must count one
    // click, so the release that ends a double click may not raise Click again.
    const struct {
        const char* name;
        std::vector<Event> events;
        int clicks, doubleClicks;
    } cases[] = {
        {"a click", {{K::Press}, {K::Release}}, 1, 0},
        {"released beside the picture", {{K::Press}, {K::Release, false}}, 0, 0},
        {"a release without its press", {{K::Release}}, 0, 0},
        {"the right button",
         {{K::Press, true, Qt::RightButton}, {K::Release, true, Qt::RightButton}},
         0,
         0},
        {"a double click with its second press",
         {{K::Press}, {K::Release}, {K::Press}, {K::Double}, {K::Release}},
         1,
         1},
        {"a double click in place of the second press",
         {{K::Press}, {K::Release}, {K::Double}, {K::Release}},
         1,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh picture for each case keeps a press remembered from one sequence out of the
        // next.
        forms::Image picture(nullptr);
        picture.resize(40, 30);
        int clicks = 0, doubleClicks = 0;
        picture.Click = [&] { ++clicks; };
        picture.DblClick = [&] { ++doubleClicks; };
        for (const Event& e : c.events)
            send(picture, e);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(doubleClicks, c.doubleClicks);
    }
}

} // namespace
