/*
 * Builds a Qt file dialog from the stored settings, runs it and keeps the chosen name. ShowOpen
 * and ShowSave differ only in the flag passed to show. fileName_ is both the starting point and
 * the result, so a later dialog starts in the folder of the last choice.
 */
#include "commondialog.h"

#include "modality.h"

#include <QFileDialog>
#include <QFileInfo>

namespace forms {

namespace {

// "Playlist Files (*.lst)|*.lst|All Files (*.*)|*.*" as Qt's "Playlist Files (*.lst);;All
// Files (*)". A pattern "*.*" meant every file.
QStringList qtFilters(const QString& filter) {
    QStringList out;
    const QStringList parts = filter.split(u'|');
    // Parts are taken in pairs; a last description without a pattern is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        // The description's own parenthesis is cut because one is built from the patterns: "Lists
        // (*.lst;*.m3u)|*.lst;*.m3u" becomes "Lists (*.lst *.m3u)".
        const qsizetype paren = description.indexOf(u'(');
        if (paren >= 0)
            description = description.left(paren).trimmed();
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            if (p == u"*.*")
                p = QStringLiteral("*");
        }
        out << description + QStringLiteral(" (") + patterns.join(u' ') + u')';
    }
    return out;
}

} // namespace

bool CommonDialog::ShowOpen() {
    return show(false);
}

bool CommonDialog::ShowSave() {
    return show(true);
}

bool CommonDialog::show(bool save) {
    QFileDialog dialog(owner_, title_);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(qtFilters(filter_));
    QString suffix = defaultExt_;
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
    if (!fileName_.isEmpty()) {
        const QFileInfo previous(fileName_);
        dialog.setDirectory(previous.absolutePath());
        dialog.selectFile(previous.fileName());
    }
    // Modal over the program's forms like any modal window, not over the tray icon.
    dialog.setWindowModality(Qt::WindowModal);
    // EnterModal and LeaveModal must stay paired around exec, so LeaveModal comes before the
    // return for a cancelled dialog.
    EnterModal(dialog);
    const int result = dialog.exec();
    LeaveModal(dialog);
    if (result != QDialog::Accepted)
        return false;
    const QStringList chosen = dialog.selectedFiles();
    fileName_ = chosen.isEmpty() ? QString() : chosen.first();
    return true;
}

} // namespace forms
