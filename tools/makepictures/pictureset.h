#pragma once
// Collects the drawn pictures and writes them as PNG files into one folder.

#include <QImage>
#include <QString>

class PictureSet {
public:
    explicit PictureSet(const QString& folder);

    void save(const QString& name, const QImage& picture);
    int failures() const { return failures_; }

private:
    QString folder_;
    int failures_ = 0;
};

// A transparent ARGB picture of the given size.
QImage transparentPicture(int width, int height);
