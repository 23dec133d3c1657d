// The MIDI output volume: the device chosen at start-up, the two volume sliders (0 loudest,
// 100 silent), their lock, and the timer that keeps them in step with the device.
#include "form1.h"

#include "platform/convert/convert.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/commandbutton.h"
#include "platform/forms/slider.h"
#include "platform/forms/timer.h"
#include "platform/midiout/midiout.h"

#include <algorithm>
#include <utility>

namespace cantivo {

namespace {

// A slider position as a channel level of the device word, 0 to 65535.
std::uint32_t levelOf(int slider) {
    return static_cast<std::uint32_t>(convert::roundHalfEven((100 - slider) / 100.0 * 65535));
}

// A channel level as a percentage of full scale.
int percentOf(std::uint32_t level) {
    return static_cast<int>(convert::roundHalfEven(level * 100 / 65535.0));
}

struct ChannelPercents {
    int left;
    int right;
};

// The device's volume word: the right level in the high word, the left in the low word.
ChannelPercents readDeviceVolume(int device) {
    std::uint32_t word = 0;
    midiout::midiOutGetVolume(device, word);
    return {percentOf(word & 0xFFFF), percentOf(word >> 16)};
}

} // namespace

void Form1::wireVolume() {
    Check1->Click = [this] { Check1_Click(); };
    Timer6->Tick = [this] { Timer6_Timer(); };
    Command14->Click = [this] { Command14_Click(); };
    for (const auto& pair : {std::pair{Slider2, Slider3}, std::pair{Slider3, Slider2}}) {
        forms::Slider* slider = pair.first;
        forms::Slider* other = pair.second;
        // Only the mouse moves the volume: a key or the wheel would move the thumb alone.
        slider->setMouseOnly();
        slider->setMouseTracking(true);
        slider->MouseDown = [this, slider, other](int) { volumeSlider_MouseDown(*slider, *other); };
        slider->MouseMove = [this, slider, other](int) { volumeSlider_MouseMove(*slider, *other); };
        slider->MouseUp = [this, slider, other](int) { volumeSlider_MouseUp(*slider, *other); };
    }
}

int Form1::findsynth() {
    const int count = midiout::midiOutGetNumDevs();
    for (int device = 0; device < count; ++device) {
        midiout::MIDIOUTCAPS caps;
        midiout::midiOutGetDevCapsA(device, caps);
        if (caps.szPname.toLower().contains("synth"))
            return device;
    }
    return 0;
}

void Form1::readstartvolume() {
    ChannelPercents percent = readDeviceVolume(mididev);
    if (Check1->Value() == 1)
        percent.right = percent.left;
    Slider2->setValue(100 - percent.left);
    Slider3->setValue(100 - percent.right);
}

void Form1::setvolume() {
    midiout::midiOutSetVolume(mididev, levelOf(Slider3->Value()) << 16 | levelOf(Slider2->Value()));
}

void Form1::Check1_Click() {
    if (Check1->Value() != 1)
        return;
    Slider3->setValue(Slider2->Value());
    setvolume();
}

void Form1::volumeSlider_MouseDown(forms::Slider& slider, forms::Slider& other) {
    if (Check1->Value() == 1)
        other.setValue(slider.Value());
    setvolume();
    voldrag = 1;
}

void Form1::volumeSlider_MouseMove(forms::Slider& slider, forms::Slider& other) {
    if (Check1->Value() == 1)
        other.setValue(slider.Value());
    if (voldrag == 1)
        setvolume();
}

void Form1::volumeSlider_MouseUp(forms::Slider& slider, forms::Slider& other) {
    if (Check1->Value() == 1)
        other.setValue(slider.Value());
    setvolume();
    voldrag = 0;
    Check1->setFocus();
}

void Form1::Timer6_Timer() {
    if (voldrag == 1)
        return;
    const ChannelPercents percent = readDeviceVolume(mididev);
    if (Check1->Value() == 1 && percent.left != percent.right) {
        const int louder = std::max(percent.left, percent.right);
        Slider2->setValue(100 - louder);
        Slider3->setValue(100 - louder);
        Timer6->setEnabled(false);
        setvolume();
        Timer6->setEnabled(true);
    } else {
        Slider2->setValue(100 - percent.left);
        Slider3->setValue(100 - percent.right);
    }
}

} // namespace cantivo
