#pragma once
// The video module, cantivo-video.so in the program's folder, loaded the first time a video
// opens and kept until the program ends.

#include "videowindow.h"

#include <QString>

#include <memory>

namespace media {

// A new video window; null, with the reason in `error`, when the module cannot be loaded.
std::unique_ptr<VideoWindow> makeVideoWindow(QString& error);

} // namespace media
