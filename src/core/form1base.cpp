/*
 * Keeps the pointer that form1() dereferences, so setForm1 must have run first.
 */
#include "form1base.h"

namespace cantivo {

namespace {
Form1Base* theForm1 = nullptr;
}

Form1Base& form1() { return *theForm1; }
void setForm1(Form1Base* form) { theForm1 = form; }
bool hasForm1() { return theForm1 != nullptr; }

} // namespace cantivo
