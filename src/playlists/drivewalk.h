#pragma once
// The breadth-first walk of one drive: the root's files, then the folders one level below
// it, then two levels below, each level in the order found. It stays on the root's file
// system, follows no link to a folder, walks each folder once and skips a folder that
// cannot be read.

#include <QString>

#include <functional>

namespace cantivo {

enum class WalkEnd { Finished, Cancelled, Full };

struct WalkSteps {
    // Asked before each folder, each file and each subfolder of the root; true ends the walk.
    std::function<bool()> cancelled;
    // After every 100 entries counted (files, and folders walked or found below the root).
    std::function<void()> progress;
    // Each file met, with its folder (ending in "/"); false when no more results fit.
    std::function<bool(const QString& name, const QString& folder)> file;
};

WalkEnd walkdrive(const QString& root, const WalkSteps& steps);

} // namespace cantivo
