/*
 * Keeps the volume word of the one output device, number 0, and carries it from run to run in a
 * file. The word is read from the file at its first use, lives in an atomic that the functions
 * here share, and goes back to the file only in saveVolume.
 */
#include "midiout.h"

#include "platform/apppath/apppath.h"
#include "platform/fs/fs.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cctype>

namespace midiout {

namespace {

constexpr std::uint32_t fullVolume = 0xFFFFFFFFu;

// The word kept from the last run: eight hexadecimal digits. Anything else is full volume.
std::uint32_t readSavedVolume() {
    QFile file(fs::resolve(volumeFilePath()));
    if (!fs::canOpenForReading(file.fileName()) || !file.open(QIODevice::ReadOnly))
        return fullVolume;
    const QByteArray text = file.read(64).trimmed();
    if (text.size() != 8)
        return fullVolume;
    // With eight hex digits assured, the conversion below cannot fail or overflow.
    for (char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return fullVolume;
    }
    return text.toUInt(nullptr, 16);
}

std::atomic<std::uint32_t>& volume() {
    // Initialised once, by whichever call comes first, even with several threads.
    static std::atomic<std::uint32_t> word{readSavedVolume()};
    return word;
}

// Returns a reference, so the same function serves to read and to set the pointer.
void (*&volumeListener())() {
    static void (*listener)() = nullptr;
    return listener;
}

} // namespace

QString volumeFilePath() {
    return platform::StatePath() + QStringLiteral("midi-volume");
}

int midiOutGetNumDevs() {
    return 1;
}

int midiOutGetDevCapsA(int deviceId, MIDIOUTCAPS& caps) {
    if (deviceId != 0)
        return BadDeviceId;
    caps.szPname = QStringLiteral("Cantivo Software Synth");
    return NoError;
}

int midiOutGetVolume(int deviceId, std::uint32_t& word) {
    if (deviceId != 0)
        return BadDeviceId;
    word = volume().load();
    return NoError;
}

int midiOutSetVolume(int deviceId, std::uint32_t word) {
    if (deviceId != 0)
        return BadDeviceId;
    // The exchange stores the word and yields the old one in a single step; setting the same word
    // again does not call the listener.
    const bool changed = volume().exchange(word) != word;
    if (changed && volumeListener())
        volumeListener()();
    return NoError;
}

void setVolumeListener(void (*listener)()) {
    volumeListener() = listener;
}

std::uint32_t currentVolume() {
    return volume().load(std::memory_order_relaxed);
}

void saveVolume() {
    const QString path = volumeFilePath();
    QDir().mkpath(path.left(path.lastIndexOf(u'/')));
    // Padded because readSavedVolume refuses any other length: 0xFFFF is written as 0000FFFF.
    const QByteArray text =
        QByteArray::number(volume().load(), 16).rightJustified(8, '0').toUpper() + '\n';
    fs::writeFile(path, text);
}

} // namespace midiout
