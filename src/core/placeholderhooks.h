#pragma once
// Until the song start, the sequencer reset and the recent songs land, their procedures do
// nothing but run the hook a test has set here.

#include <functional>

namespace cantivo::placeholderhooks {

inline std::function<void()> playsong;
inline std::function<void()> resetseq;
inline std::function<void()> addrecent;

} // namespace cantivo::placeholderhooks
