#pragma once
// Audio threads run ahead of everything else on a busy machine: real-time round-robin where
// the system allows it, else the highest ordinary priority; as SDL does for its own audio
// thread when told to.

namespace media {

// Raises the calling thread; returns false when the system refused both.
bool raiseToAudioPriority();

} // namespace media
