// The toolkit's floor for the main window: the same kinds and number of widgets, at the same places,
// with the same texts, fonts and colors, and the lab's menu bar above them with the same menus,
// commands and keys, built straight on Qt. No library layer, no spring, no plotting library, no
// event handlers: what start-up and memory cannot go below with this toolkit.

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStringList>

namespace {

const QColor BtnFace(240, 240, 240);

// Sizes are in pixels, not points, so the text does not grow with the screen's DPI and still fits
// the fixed geometry. The style hint steers the substitution towards a sans-serif face where the
// named family is absent.
QFont Font(int pixels, bool bold = false, bool underline = false) {
    QFont font("Liberation Sans");
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setUnderline(underline);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

// A plain child QWidget does not paint its own background, so the palette color shows only with
// auto-fill switched on.
void Fill(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, color);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

// Three roles are set because widgets read different ones: a label draws with WindowText, an edit
// with Text and a push button with ButtonText.
void TextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

// The parent owns the new widget and deletes it, so callers keep the pointer only to adjust it.
// Coordinates are relative to the parent, and no layout moves the widget afterwards.
template <class T> T* Place(QWidget* parent, int left, int top, int width, int height) {
    auto* widget = new T(parent);
    widget->setGeometry(left, top, width, height);
    return widget;
}

QWidget* Panel(QWidget* parent, int left, int top, int width, int height) {
    auto* panel = Place<QWidget>(parent, left, top, width, height);
    Fill(panel, BtnFace);
    return panel;
}

// Each string becomes a paragraph of its own, so an empty string gives a blank line and an empty
// list an empty memo. Both scroll bars are off unless the caller turns one on again.
QPlainTextEdit* Memo(QWidget* parent, int left, int top, int width, int height, const QStringList& lines) {
    auto* memo = Place<QPlainTextEdit>(parent, left, top, width, height);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const QString& line : lines)
        memo->appendPlainText(line);
    return memo;
}

QLabel* Label(QWidget* parent, int left, int top, int width, int height, const QString& text) {
    auto* label = Place<QLabel>(parent, left, top, width, height);
    label->setText(text);
    // A QLabel centers its text vertically by default; aligning to the top makes the text start at
    // the given coordinate.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

void Edit(QWidget* parent, int left, int top, const QString& text) {
    Place<QLineEdit>(parent, left, top, 49, 21)->setText(text);
}

// A group box with its buttons spread down the box under the caption, the first one checked.
void Group(QWidget* parent, int left, int top, int width, int height, const QString& caption,
           const QStringList& items, int selected) {
    // The checked button is the one at index `selected`, which need not be the first.
    auto* group = Place<QGroupBox>(parent, left, top, width, height);
    group->setTitle(caption);
    const int textHeight = QFontMetrics(group->font()).height();
    const int room = height - textHeight - 5;
    // The items must not be empty, as their count is the divisor. With height 89, a text height of
    // 12 and four items, the room is 72 and each button 18 high, at tops 13, 31, 49 and 67. A
    // remainder of the division stays unused at the bottom.
    const int buttonHeight = room / static_cast<int>(items.size());
    for (int i = 0; i < items.size(); ++i) {
        auto* button =
            Place<QRadioButton>(group, 8, i * buttonHeight + textHeight + 1, width - 10, buttonHeight);
        button->setText(items[i]);
        // Radio buttons with the same parent exclude one another, so at most one stays checked.
        button->setChecked(i == selected);
    }
}

// The spring's surface: a bitmap shown one to one.
class ImageWidget : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        // The bitmap is made at the first paint, when the widget has its final size, and kept for
        // later paints. It is not remade on a resize.
        if (image_.isNull()) {
            image_ = QImage(size(), QImage::Format_RGB32);
            image_.fill(BtnFace);
        }
        QPainter(this).drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

// Nothing is connected to the action, so choosing it has no effect beyond the menu's own. An empty
// key list leaves it without a shortcut, and a disabled action does not respond to its keys.
void Command(QMenu* menu, const QString& text, const QList<QKeySequence>& keys = {}, bool enabled = true) {
    QAction* action = menu->addAction(text);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setEnabled(enabled);
}

// The lab's menu bar: its menus, commands and keys.
QMenuBar* MenuBar(QWidget* window) {
    auto* bar = new QMenuBar(window);
    // Keeps the bar inside the window on platforms that would move it to a global menu, so that
    // its height is real space in the layout below.
    bar->setNativeMenuBar(false);
    QMenu* file = bar->addMenu("&File");
    Command(file, "Save Results &As…", {QKeySequence(Qt::CTRL | Qt::Key_S)}, false);
    Command(file, "&Export Graph…", {}, false);
    Command(file, "&Copy Graph", {}, false);
    file->addSeparator();
    Command(file, "&Quit", {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    QMenu* run = bar->addMenu("&Run");
    Command(run, "&Start", {QKeySequence(Qt::Key_F5)});
    Command(run, "S&top", {QKeySequence(Qt::Key_Escape)});
    run->addSeparator();
    Command(run, "&Pause / Resume", {QKeySequence(Qt::Key_F6), QKeySequence(Qt::Key_Pause)}, false);
    Command(run, "St&ep", {QKeySequence(Qt::Key_F7)}, false);
    QMenu* view = bar->addMenu("&View");
    Command(view, "&Graph", {QKeySequence(Qt::CTRL | Qt::Key_G)});
    Command(view, "&Energy", {}, false);
    QMenu* help = bar->addMenu("&Help");
    Command(help, "&Keyboard Shortcuts");
    Command(help, "&About Wobblix");
    return bar;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Set before any widget exists, so widgets without a font of their own start with it, and
    // Group measures its caption with it.
    QApplication::setFont(Font(10));

    // Declared after the application, so it is destroyed first, along with its child widgets,
    // while the application still exists.
    QWidget top;
    top.setWindowTitle("Wobblix V2 - Displays detail data ");
    QMenuBar* bar = MenuBar(&top);
    // Asked for after the menus are filled, since the hint depends on them. The window grows by
    // this height, so the client area keeps its full 792 by 562: a bar of 22 makes the window 584
    // high.
    const int barHeight = bar->sizeHint().height();
    bar->setGeometry(0, 0, 792, barHeight);
    top.resize(792, 562 + barHeight);
    Fill(&top, BtnFace);
    QWidget& window = *Place<QWidget>(&top, 0, barHeight, 792, 562); // the client area below the bar
    Fill(&window, BtnFace);

    auto* stop = Place<QPushButton>(&window, 32, 472, 97, 25);
    stop->setText("Stop");
    stop->setFont(Font(15, true));
    TextColor(stop, Qt::red);

    QWidget* panel1 = Panel(&window, 320, 16, 209, 513);
    QWidget* springPanel = Panel(panel1, 100, 10, 50, 501);
    // One pixel in from each edge of the 50 by 501 panel, which leaves a border of the panel's
    // color around the bitmap.
    Place<ImageWidget>(springPanel, 1, 1, 48, 499);

    auto* memo1 = Memo(&window, 16, 16, 289, 113,
                       {"Program demonstating animation of a simple spring-mass ",
                        "system with damping.   Units are arbitrary.", "",
                        "Constraints: Mass and spring constant must be greater than ",
                        "0.  Damping can range from  0 to 1,  Gravity must not be ", "negative.", "",
                        "Detailed results for up to 2000 iterations may be displayed."});
    QPalette yellow = memo1->palette();
    // A text edit paints its background with the Base role, not with Window, so Fill would not
    // turn it yellow.
    yellow.setColor(QPalette::Base, Qt::yellow);
    memo1->setPalette(yellow);

    QWidget* panel2 = Panel(&window, 16, 144, 289, 385);
    Memo(&window, 544, 16, 233, 513, {"Time    A       V       Pos"})
        ->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* notice = Place<QLabel>(&window, 0, 542, 792, 20);
    notice->setText("Wobblix - a spring-mass animation - about this program");
    notice->setAlignment(Qt::AlignCenter);
    notice->setFont(Font(12, false, true));
    notice->setCursor(Qt::PointingHandCursor);
    TextColor(notice, Qt::blue);

    Label(panel2, 27, 88, 64, 33, "Initial Velocity (+=down)")->setWordWrap(true);
    Label(panel2, 47, 128, 42, 13, "Damping");
    Label(panel2, 14, 156, 75, 13, "Spring Constant");
    Label(panel2, 64, 188, 25, 13, "Mass");
    Label(panel2, 56, 220, 33, 13, "Gravity");
    Label(panel2, 16, 252, 81, 29, "Time inc/loop  0.1 to 1.0 secs.")->setWordWrap(true);
    Group(panel2, 16, 0, 265, 81, "Weight position",
          {"Unconstrained initiial postion", "Intial displacement from rest"}, 0);
    Edit(panel2, 104, 92, "30.0");
    Edit(panel2, 104, 124, "0.05");
    Edit(panel2, 104, 156, "5.0");
    Edit(panel2, 104, 188, "15.0");
    Edit(panel2, 104, 220, "9.81");
    // Lies within the first group box's rectangle, which spans 16 to 281 across and 0 to 81 down.
    // Siblings created later are stacked above earlier ones, so this edit must be made after the
    // group to stay visible and clickable.
    Edit(panel2, 192, 48, "100");
    Group(panel2, 176, 96, 97, 73, "Spring type", {"Pull only", "Push/Pull"}, 1);
    Place<QPushButton>(panel2, 16, 328, 97, 25)->setText("Start");
    Group(panel2, 176, 184, 97, 89, "Time Scale", {"Real time", "2X", "4X", "8X "}, 3);
    Edit(panel2, 104, 252, " 1.00");
    Memo(panel2, 144, 312, 121, 57, {})->setReadOnly(true);
    auto* details = Place<QCheckBox>(panel2, 144, 280, 129, 17);
    details->setText("Display detail data");
    details->setChecked(true);

    // Without a screen the position is left to the window system. On an available area of 1920 by
    // 1080 at the origin, a 792 by 584 window gets (959, 539) minus (395, 291), so its corner goes
    // to (564, 248). Moving before show avoids a visible jump.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        top.move(screen->availableGeometry().center() - top.rect().center());
    top.show();
    return QApplication::exec();
}
