#pragma once
// A window of the forms runtime, placed and sized in twips. Left and Top place the window's
// frame. Width and Height are the size of the kind the form was made with: the outer size
// (the main window), whose inside is what the frame that the window system reports leaves, or
// a classic frame (4 pixels on each side, a caption of 19) where it reports none; or the inside
// (every other window), which is then exactly that whatever frame the window system adds. A
// form is a single object for the whole run: Show loads it when it is not loaded (raising
// Load), Unload raises QueryUnload and Unload and hides it.

#include "twips.h"

#include "platform/convert/filenames.h"

#include <QWidget>

#include <functional>

class QEventLoop;

namespace forms {

enum class WindowState { Normal = 0, Minimized = 1, Maximized = 2 };
// Why a form is closing: code, the window's close box, or the end of the session.
enum class UnloadMode { Code = 1, ControlMenu = 0, WindowsSession = 2 };
// What a form's Width and Height give: the whole window with its frame, or its inside.
enum class SizeKind { Outer, Inside };

class Form : public QWidget {
public:
    explicit Form(SizeKind size = SizeKind::Inside);

    // The caption as set; a file name's bytes that are not UTF-8 show as a replacement mark.
    QString Caption() const { return caption_; }
    void setCaption(const QString& caption) {
        caption_ = caption;
        setWindowTitle(convert::shownName(caption));
    }

    int Left() const { return left_; }
    int Top() const { return top_; }
    // The size as set, of the form's kind.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The whole window with the frame that the window system reports (none before the window
    // was first shown): what centring a window on the screen takes.
    int OuterWidth() const;
    int OuterHeight() const;
    void setLeft(int twips) { Move(twips, Top()); }
    void setTop(int twips) { Move(Left(), twips); }
    void setWidth(int twips) { Move(Left(), Top(), twips, height_); }
    void setHeight(int twips) { Move(Left(), Top(), width_, twips); }
    void Move(int left, int top);
    void Move(int left, int top, int width, int height);
    // Keeps the window centred on the point (twips) until code moves it again:
    // when the window manager's frame arrives, the window moves so that its outer frame is
    // centred there.
    void keepCentred(int x, int y);

    bool Visible() const { return isVisible(); }
    void setVisible(bool visible) override;
    WindowState State() const;
    void setState(WindowState state);

    bool Loaded() const { return loaded_; }
    // Loads the form (raising Load once per loading) without showing it.
    void Load();
    // Loads and shows the form modeless.
    void Show();
    // Loads and shows the form modal (modality.h): returns once it has been hidden or unloaded
    // and the handler that did so has finished.
    void ShowModal();
    // QueryUnload may cancel; otherwise Unload runs and the form is hidden and unloaded.
    // Returns false when the unload was cancelled.
    bool Unload(UnloadMode mode = UnloadMode::Code);
    // Whether the window manager's close box may close the form.
    void setCloseBoxWorks(bool works) { closeBoxWorks_ = works; }
    // Whether the form has a taskbar entry of its own before its extended style says otherwise
    // (windowstyle.h).
    void setShowInTaskbar(bool shown) { showInTaskbar_ = shown; }
    // Whether the form may be resized by the user; the layout code sets the size.
    void setFixedLayout(bool fixed) { fixedLayout_ = fixed; }

    std::function<void()> OnLoad;
    std::function<void()> Activate;
    std::function<void()> Deactivate;
    std::function<void()> Resize;
    std::function<void(bool& cancel, UnloadMode mode)> QueryUnload;
    std::function<void(bool& cancel)> OnUnload;

protected:
    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void endModal();
    // The frame around the inside that the window system reports, in pixels.
    QMargins reportedFrame() const;
    // The frame that an outer size is taken less: the reported one, or a classic one.
    QMargins frame() const;
    // Sizes the inside to Width and Height, less the frame when they are the outer size.
    void sizeInside();
    // Sizes the inside again when the window system reports another frame than was used.
    void fitToFrame();
    // Centres the window again by the frame that it now has, when it is kept centred.
    void centreInFrame();

    SizeKind sizeKind_;
    QString caption_;
    // The place as code set it, or as the user or the window manager moved the window.
    int left_ = 0;
    int top_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool loaded_ = false;
    bool closeBoxWorks_ = true;
    bool fixedLayout_ = true;
    bool showInTaskbar_ = true;
    bool placing_ = false;
    QMargins frameUsed_;
    bool keptCentred_ = false;
    QPoint centre_;
    QMargins frameCentred_;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace forms
