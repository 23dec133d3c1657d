/*
 * Shows an HTML help document in a window that is made at the first request and then reused. The
 * registered callbacks lead here: one passes a topic to showtopic, which turns it into an anchor
 * and loads the page, the other hides the window.
 */
#include "helpwindow.h"

#include "core/help.h"
#include "platform/apppath/apppath.h"
#include "platform/forms/twips.h"
#include "platform/fs/fs.h"

#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace cantivo {

namespace {

// The document shown for a help file name.hlp: name.html beside it.
QString documentof(const QString& file) {
    // Drops four characters, so the name must end in a suffix of that length: cantivo.hlp becomes
    // cantivo.html.
    return file.left(file.size() - 4) + QStringLiteral(".html");
}

} // namespace

QString helpfile() {
    return platform::AppPath() + QStringLiteral("cantivo.hlp");
}

HelpWindow::HelpWindow() : QWidget(nullptr, Qt::Window), browser_(new QTextBrowser(this)) {
    setWindowTitle(QStringLiteral("Cantivo Help"));
    setWindowIcon(QIcon(platform::AppPath() + QStringLiteral("pictures/app-icon-32.png")));
    resize(forms::toPixels(9000), forms::toPixels(8000));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    // Links to web pages go to the desktop's browser; links within the document stay here.
    browser_->setOpenExternalLinks(true);
}

void HelpWindow::showtopic(int topic) {
    const QString document = documentof(helpfile());
    // Topic 0 opens the anchor "contents"; topic 12 would open the anchor "12".
    anchor_ = topic == 0 ? QStringLiteral("contents") : QString::number(topic);
    show();
    raise();
    activateWindow();
    // A document that cannot be opened is reported in the window itself, in place of the page.
    if (fs::canOpenForReading(document)) {
        QUrl url = QUrl::fromLocalFile(document);
        url.setFragment(anchor_);
        browser_->setSource(url);
        browser_->scrollToAnchor(anchor_);
    } else {
        browser_->setPlainText(QStringLiteral("The help file %1 cannot be opened.").arg(document));
    }
}

namespace {
// A plain pointer and not a static inside helpwindow, so that the close callback can see that no
// window exists and need not create one just to hide it.
HelpWindow* instance = nullptr;
}

HelpWindow& helpwindow() {
    if (!instance)
        instance = new HelpWindow;
    return *instance;
}

void registerhelpwindow() {
    setHelpWindow([](int topic) { helpwindow().showtopic(topic); },
                  [] {
                      if (instance)
                          instance->hide();
                  });
}

} // namespace cantivo
