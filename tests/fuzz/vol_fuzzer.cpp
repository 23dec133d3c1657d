// libFuzzer target for the remembered-volume reader: any bytes either give nothing or two
// slider positions from 0 to 100 and a lock of 0 or 1.

#include "core/rememberedvolume.h"
#include "fuzzfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const QString file = fuzzfile::folder() + "/song.vol";
    fuzzfile::write(file, data, size);
    const auto volume = cantivo::readrememberedvolume(file);
    if (volume && (volume->left < 0 || volume->left > 100 || volume->right < 0 ||
                   volume->right > 100 || (volume->lock != 0 && volume->lock != 1)))
        __builtin_trap();
    return 0;
}
