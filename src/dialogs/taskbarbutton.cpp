#include "taskbarbutton.h"

#include "platform/forms/windowstyle.h"

namespace cantivo {

void showwithstyle(forms::Form& window, std::int32_t exstyle) {
    window.setVisible(false);
    forms::SetWindowLongA(&window, forms::GWL_EXSTYLE, exstyle);
    window.Show();
}

} // namespace cantivo
