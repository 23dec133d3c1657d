// Writes the three sequencer reset files into the folder given: short Standard MIDI Files
// that hold the General MIDI System On, GS Reset and XG System On messages.
//
//   makereset FOLDER

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

void appendBigEndian(Bytes& out, std::uint32_t value, int size) {
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Format 0, 480 ticks per quarter note at 120 beats per minute: the message at the start and
// the end of the track at once. The synthesizer carries out each reset as it arrives, so the
// file needs no silence after it.
Bytes resetFile(const Bytes& message) {
    Bytes track;
    track.push_back(0x00);
    track.push_back(0xF0);
    track.push_back(static_cast<std::uint8_t>(message.size() - 1)); // the bytes after F0
    track.insert(track.end(), message.begin() + 1, message.end());
    const Bytes end = {0x00, 0xFF, 0x2F, 0x00};
    track.insert(track.end(), end.begin(), end.end());

    Bytes file = {'M', 'T', 'h', 'd'};
    appendBigEndian(file, 6, 4);
    appendBigEndian(file, 0, 2);
    appendBigEndian(file, 1, 2);
    appendBigEndian(file, 480, 2);
    file.insert(file.end(), {'M', 'T', 'r', 'k'});
    appendBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

bool write(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makereset FOLDER\n");
        return 2;
    }
    const std::string folder = std::string(argv[1]) + "/";
    const struct {
        const char* name;
        Bytes message;
    } files[] = {
        {"gm_reset.cvo", {0xF0, 0x7E, 0x7F, 0x09, 0x01, 0xF7}},
        {"gs_reset.cvo", {0xF0, 0x41, 0x10, 0x42, 0x12, 0x40, 0x00, 0x7F, 0x00, 0x41, 0xF7}},
        {"xg_reset.cvo", {0xF0, 0x43, 0x10, 0x4C, 0x00, 0x00, 0x7E, 0x00, 0xF7}},
    };
    for (const auto& f : files) {
        if (!write(folder + f.name, resetFile(f.message))) {
            std::fprintf(stderr, "makereset: cannot write %s%s\n", folder.c_str(), f.name);
            return 1;
        }
    }
    return 0;
}
