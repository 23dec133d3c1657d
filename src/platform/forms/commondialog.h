#pragma once
// The common file dialog: a non-native file dialog (so that its settings hold on every
// desktop and under test) set as the runtime's control was, through Filter, DefaultExt and
// FileName. Flags are kept for the caller: no overwrite question of the dialog's own is ever
// asked, and there is no read-only check box.

#include <QString>

class QWidget;

namespace forms {

class CommonDialog {
public:
    explicit CommonDialog(QWidget* owner) : owner_(owner) {}

    // "Description|pattern|Description|pattern...", as "Playlist Files (*.lst)|*.lst".
    void setFilter(const QString& filter) { filter_ = filter; }
    // The extension given to a name typed without one (".lst").
    void setDefaultExt(const QString& ext) { defaultExt_ = ext; }
    void setFlags(long flags) { flags_ = flags; }
    long Flags() const { return flags_; }
    void setDialogTitle(const QString& title) { title_ = title; }
    QString FileName() const { return fileName_; }
    void setFileName(const QString& name) { fileName_ = name; }

    // Show the dialog modal; false when it was cancelled (FileName then keeps its value).
    bool ShowOpen();
    bool ShowSave();

private:
    bool show(bool save);

    QWidget* owner_;
    QString filter_;
    QString defaultExt_;
    QString title_;
    QString fileName_;
    long flags_ = 0;
};

} // namespace forms
