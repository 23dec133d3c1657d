#include "videomodule.h"

#include "platform/apppath/apppath.h"

#include <QFile>

#include <dlfcn.h>

namespace media {

namespace {

constexpr char moduleName[] = "cantivo-video.so";

} // namespace

std::unique_ptr<VideoWindow> makeVideoWindow(QString& error) {
    // Loaded once: a later open finds it loaded. It is never unloaded, since the windows it
    // made may outlive any one player.
    const QByteArray path = QFile::encodeName(platform::AppPath() + moduleName);
    void* module = ::dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL);
    const auto make =
        module ? reinterpret_cast<MakeVideoWindow>(::dlsym(module, makeVideoWindowSymbol))
               : nullptr;
    if (make)
        return std::unique_ptr<VideoWindow>(make());
    const char* reason = ::dlerror();
    error = QStringLiteral("the video player cannot be loaded (%1)")
                .arg(reason ? QString::fromLocal8Bit(reason) : QFile::decodeName(path));
    return nullptr;
}

} // namespace media
