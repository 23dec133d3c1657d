#pragma once
#include <QPixmap>
#include <QString>

#include <vector>

namespace forms {

// Pictures indexed from 1.
class ImageList {
public:
    void add(const QPixmap& picture) { images_.push_back(picture); }
    // Loads name1.png .. nameN.png from a folder; a missing file gives an empty picture.
    void load(const QString& folder, const QString& stem, int count);
    int Count() const { return static_cast<int>(images_.size()); }
    QPixmap ListImages(int index) const {
        if (index < 1 || index > Count())
            return {};
        return images_[static_cast<size_t>(index - 1)];
    }

private:
    std::vector<QPixmap> images_;
};

} // namespace forms
