#pragma once
// The help window: the program's help document (the HTML page beside the help file
// cantivo.hlp) in a browser of its own; a topic number opens the anchor of that name.

#include <QWidget>

class QTextBrowser;

namespace cantivo {

class HelpWindow : public QWidget {
public:
    HelpWindow();

    // Shows the document at the topic (0: its contents).
    void showtopic(int topic);
    QTextBrowser* browser() const { return browser_; }
    // The anchor last asked for.
    QString anchor() const { return anchor_; }

private:
    QTextBrowser* browser_;
    QString anchor_;
};

// The help file that start-up names: cantivo.hlp beside the program.
QString helpfile();
HelpWindow& helpwindow();
// Makes showhelp and closehelp (core/help.h) work on this window.
void registerhelpwindow();

} // namespace cantivo
