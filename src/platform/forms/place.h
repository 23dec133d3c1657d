#pragma once
// Makes a control in its container at Left, Top, Width, Height (twips).

#include <utility>

class QWidget;

namespace forms {

template <class C, class... A>
C* place(QWidget* parent, int left, int top, int width, int height, A&&... args) {
    auto* control = new C(parent, std::forward<A>(args)...);
    control->Move(left, top, width, height);
    return control;
}

} // namespace forms
