#include "rememberedvolume.h"

#include "form1base.h"
#include "platform/convert/convert.h"
#include "platform/forms/checkbox.h"
#include "platform/forms/slider.h"
#include "platform/forms/timer.h"
#include "state/sharedstate.h"

#include <QStringList>

namespace cantivo {

namespace {

const QString Header = QStringLiteral("Cantivo Volume Settings File");

// The four fields lie at the start of the file; no more than this is read of it.
constexpr qint64 MaxRead = 64 * 1024;

// Fields end at a line end or a comma. A line end after the last field starts no new one.
QStringList fields(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace('\r', '\n');
    if (text.endsWith('\n'))
        text.chop(1);
    if (text.isEmpty())
        return {};
    QStringList result;
    for (const QString& line : text.split('\n'))
        result += line.split(',');
    return result;
}

// A field as a whole number within min to max.
std::optional<int> number(const QString& field, int min, int max) {
    const double value = convert::roundHalfEven(convert::Val(field));
    if (!(value >= min && value <= max))
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

QString volumefilepath(const QString& songpath) {
    return songpath.left(std::max<qsizetype>(songpath.size() - 4, 0)) + ".vol";
}

std::optional<RememberedVolume> readrememberedvolume(const QString& path) {
    fs::InputFile file;
    if (!file.open(path).ok)
        return std::nullopt;
    const QByteArray bytes = file.file().read(MaxRead);
    const bool cut = !file.file().atEnd();
    file.close();
    QStringList f = fields(QString::fromUtf8(bytes));
    // The last field of a cut read may itself be cut.
    if (cut && !f.isEmpty())
        f.removeLast();
    if (f.size() < 4)
        return std::nullopt;
    const std::optional<int> left = number(f[1], 0, 100);
    const std::optional<int> right = number(f[2], 0, 100);
    const std::optional<int> lock = number(f[3], 0, 1);
    if (!left || !right || !lock)
        return std::nullopt;
    return RememberedVolume{*left, *right, *lock};
}

fs::Result writerememberedvolume(const QString& path, const RememberedVolume& volume) {
    const QString text = Header + "\r\n" + convert::Str(volume.left) + "\r\n" +
                         convert::Str(volume.right) + "\r\n" + convert::Str(volume.lock) + "\r\n";
    return fs::writeFile(path, text.toUtf8());
}

void applyrememberedvolume() {
    const std::optional<RememberedVolume> volume =
        readrememberedvolume(volumefilepath(state.songpath));
    if (!volume)
        return;
    Form1Base& form = form1();
    form.Timer6->setEnabled(false);
    form.Slider2->setValue(volume->left);
    form.Slider3->setValue(volume->right);
    form.Check1->setValue(volume->lock);
    form.setvolume();
    form.Timer6->setEnabled(true);
}

} // namespace cantivo
