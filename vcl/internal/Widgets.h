#pragma once
// The toolkit widgets behind the controls. Each one reaches its control through ControlOf(this),
// so that nothing runs once the control is gone.

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>

#include <string>
#include <vector>

class QPlainTextEdit;
class TEdit;
class TForm;

// Edit fields and memos take no drops: dropped text would bypass the key filter and
// the exit rule. Refuses them on the widget, also when a drop event is delivered to it directly.
void RefuseDrops(QWidget* widget);

// A tab stop every eight average character widths of the memo's font (32 dialog units), following
// the font when it changes.
void KeepTabStops(QPlainTextEdit* text);

// A top-level window: activation and close requests go to the form. The form's controls live in
// the client widget, below an optional menu bar.
class TFormWidget : public QWidget {
    Q_OBJECT
public:
    TFormWidget();
    QWidget* Client() const { return client_; }
    QMenuBar* MenuBar() const { return menuBar_; }
    // Takes over `bar` and grows the window by its height, so the client area keeps its size.
    void SetMenuBar(QMenuBar* bar);
    int MenuBarHeight() const;
    // Resizes the window so that the client area gets this size.
    void ResizeClient(int width, int height);
    // Lays the menu bar and the client area out over the window's current size.
    void PlaceClient();
    // Runs the form's close query; on consent hides the window and, for the main form, ends the loop.
    static bool CloseForm(TForm& form);
    // A close request that arrives while a dialog is open waits for it.
    static void DeferClose(TFormWidget* widget);
    static void RunDeferredCloses();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* client_;
    QPointer<QMenuBar> menuBar_;
};

// A panel: its color over the whole area, its 1-pixel bevels, and the resize event.
class TPanelWidget : public QWidget {
    Q_OBJECT
public:
    TPanelWidget();

signals:
    void Resized();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

// Shows an image's bitmap at one bitmap pixel per logical pixel, without smoothing.
class TImageWidget : public QWidget {
    Q_OBJECT
public:
    TImageWidget();
    // The bitmap has changes to show. A frame changes hundreds of small areas, which the toolkit
    // would merge dearly one by one; the bitmap gathers them into one rectangle instead, handed on
    // when the next message handling begins.
    void ChangesPending();
    // Where the bitmap covers the whole widget, what lies beneath it is not painted first.
    void FollowBitmapCover();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    static void SubmitChanges();
    // Where the widget paints into the window's backing store at one device pixel per pixel, a
    // paint is a plain copy of rows, without setting up a painter; false where a painter is
    // needed (a grab into a pixmap, a shared painter, a scaled screen, another pixel format).
    bool CopyIntoBackingStore(const QImage& pixels, const QRegion& region);
};

// A single-line edit whose typed characters pass through the control's key filter.
class TEditWidget : public QLineEdit {
    Q_OBJECT
public:
    TEditWidget();
    // Where the character at `offset` is shown, in screen coordinates.
    QRect CharacterRect(int offset) const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    // Carries out a key press through the key filter; false when the edit went away meanwhile.
    bool Type(TEdit& edit, QKeyEvent& event);
    // Hands each typed character to OnKeyPress and types what it leaves; false as Type.
    bool TypeThroughFilter(TEdit& edit, QKeyEvent& event, const std::u32string& typed, bool plain);

    int swallowRelease_ = 0; // a key whose release a dialog took and that was reported already
};

// Return and keypad Enter as Space: the key's press arms the focused control, its release clicks it.
// An auto-repeated key, and a key pressed before the control had the focus, click nothing.
class TReturnKey {
public:
    static bool Is(const QKeyEvent* event);
    void Press(const QKeyEvent* event);
    bool Release(const QKeyEvent* event); // true: the click
    void Disarm() { armed_ = false; }
    bool Armed() const { return armed_; }

private:
    bool armed_ = false;
};

// A push button that Return clicks as Space does.
class TButtonWidget : public QPushButton {
    Q_OBJECT
public:
    TButtonWidget();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TReturnKey returnKey_;
};

// A label that can be clicked and can keep to the bottom edge of its parent. With the focus it
// shows a focus mark, and Return or Space click it.
class TStaticTextWidget : public QLabel {
    Q_OBJECT
public:
    TStaticTextWidget();
    void SetAlignBottom(bool on);
    void FollowParent();

signals:
    void Clicked();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* watched_ = nullptr;
    bool alignBottom_ = false;
    bool pressed_ = false;
    TReturnKey key_; // Return or Space
};

// One item of a radio group: the whole button area takes the click, and the arrow keys move the
// selection and the focus round the group, clicking as they go.
class TRadioItemWidget : public QRadioButton {
    Q_OBJECT
public:
    using QRadioButton::QRadioButton;

protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
    void keyPressEvent(QKeyEvent* event) override;
};

// A group box with one radio button per item, spread down the box under the caption.
class TRadioGroupWidget : public QGroupBox {
    Q_OBJECT
public:
    TRadioGroupWidget();
    void SetItems(const std::vector<QString>& items);
    const std::vector<QRadioButton*>& Buttons() const { return buttons_; }
    void Check(int index); // -1 unchecks every button; sends no click
    void Arrange();
    // The items' focus policy: Tab reaches only the selected item (the first when none is).
    void SetItemFocusPolicy(Qt::FocusPolicy policy);

signals:
    void Selected(int index); // the user or the program checked this button

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ApplyItemFocusPolicy();

    std::vector<QRadioButton*> buttons_;
    QButtonGroup group_;
    Qt::FocusPolicy itemFocusPolicy_ = Qt::NoFocus;
};
