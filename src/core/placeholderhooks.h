#pragma once
// Until the recent songs land, addrecent does nothing but run the hook a test has set here.

#include <functional>

namespace cantivo::placeholderhooks {

inline std::function<void()> addrecent;

} // namespace cantivo::placeholderhooks
