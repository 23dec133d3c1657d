#pragma once
// The remembered-volume file of a song: the two volume slider positions and the lock, kept
// beside the song as its path with the extension replaced by ".vol".

#include "platform/fs/fs.h"

#include <QString>

#include <optional>

namespace cantivo {

struct RememberedVolume {
    int left = 0;  // Slider2, 0 (loudest) to 100 (silent)
    int right = 0; // Slider3
    int lock = 0;  // Check1, 0 or 1
};

// The song's path less its last four characters (the extension with its dot), and ".vol".
QString volumefilepath(const QString& songpath);

// Reads a remembered-volume file: a header line and three numbers. None when the file is
// missing or unreadable, holds fewer than four fields, or holds values out of range.
std::optional<RememberedVolume> readrememberedvolume(const QString& path);

// Writes the file whole (or leaves the old one as it was).
fs::Result writerememberedvolume(const QString& path, const RememberedVolume& volume);

// At song start: applies the current song's remembered volume to the volume sliders, the lock
// and the device. A missing or unusable file changes nothing.
void applyrememberedvolume();

} // namespace cantivo
