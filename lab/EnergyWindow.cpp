#include "lab/EnergyWindow.h"

#include "lab/EnergyQuantities.h"
#include "lab/FocusMarks.h"
#include "lab/PlotStyle.h"
#include "lab/ReadoutText.h"
#include "lab/TextLabel.h"
#include "lab/core/EnergyFigures.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// A horizontal bar from a zero line in the middle, to the right for positive values, on the plots'
// background, against which the palette's colors are chosen.
class TSignedBar : public QWidget {
public:
    explicit TSignedBar(QColor color) : color_(color) {
        setMinimumSize(240, 18);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    void Set(double value, double scale) {
        value_ = value;
        scale_ = scale;
        setProperty("value", value); // what the bar shows, to whoever reads the widget
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), LabColors::PlotBackground);
        const QRectF area = QRectF(rect()).adjusted(1, 2, -1, -2);
        const double middle = area.center().x();
        const double half = area.width() / 2;
        const double length = scale_ > 0 ? std::clamp(value_ / scale_, -1.0, 1.0) * half : 0;
        painter.fillRect(
            QRectF(std::min(middle, middle + length), area.top(), std::abs(length), area.height()), color_);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawLine(QPointF(middle, rect().top()), QPointF(middle, rect().bottom()));
    }

private:
    QColor color_;
    double value_ = 0;
    double scale_ = 0;
};

namespace {

// What a screen reader says before each row's number.
const char* const SpokenNames[TEnergyWindow::Rows] = {"Kinetic energy",
                                                      "Elastic energy",
                                                      "Gravitational energy",
                                                      "Textbook total",
                                                      "E′ (conserved by the step)",
                                                      "Lost to damping",
                                                      "E′ + lost to damping"};
// The widest number the value column makes room for, so that it never widens during a run.
const char* const WidestNumber = "-888888888.88";

// Read-only text that Tab reaches: selectable with the mouse, but with no caret of its own, which
// would blink in a text nobody edits; the focus shows as a frame instead.
void MakeReadOnlyStop(TTextLabel& label) {
    label.setTextInteractionFlags(Qt::TextSelectableByMouse);
    label.setFocusPolicy(Qt::StrongFocus);
    label.setMargin(FocusFrameWidth + 1); // the frame never covers the text
    FrameFocus(label);
}

// Hidden and shown without moving anything else.
void KeepPlaceWhenHidden(QWidget& widget) {
    QSizePolicy policy = widget.sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget.setSizePolicy(policy);
}

} // namespace

QString EnergyHelpText() {
    return QString::fromUtf8(
        "<p><b>Kinetic</b> ½·m·v², <b>elastic</b> ½·k·Pos² (while the spring acts: the pull-only spring only "
        "below rest), <b>gravitational</b> −m·g·Pos (Pos is measured downward from the spring's top), and "
        "the "
        "<b>textbook total</b>, their sum.</p>"
        "<p>The textbook total wobbles by about ω·Δt/2 of its size (0.3 % at Δt 0.01, some 40 % at 1.0), "
        "because "
        "each step takes the velocity from the old acceleration and the position from the new velocity, so a "
        "row's position and velocity belong to instants half a step apart.</p>"
        "<p><b>E′</b> = ½·m·v² + ½·k·y² − ½·k·Δt·y·v, with y = Pos − rest offset, is what this "
        "velocity-first "
        "(Euler–Cromer) step keeps exactly constant for an undamped push/pull spring: the last term is the "
        "half-step offset between position and velocity (a constrained start jumps once, at the first step, "
        "which uses the starting acceleration).</p>"
        "<p><b>Lost to damping</b> is the sum over the steps of ½·c·Δt·vₙ·(vₙ + vₙ₊₁), which is exactly how "
        "much E′ falls in each step, so <b>E′ + lost to damping</b> stays level.</p>"
        "<p>For the <b>pull-only</b> spring the force jumps where the weight passes rest, and a step that "
        "straddles that point jumps the totals too: what you see there is the time stepping's doing, "
        "shown as it is, not a change in the physics.</p>");
}

TEnergyWindow::TEnergyWindow(const TRunHistory& history)
    : TLabWindow(QStringLiteral("Wobblix - Energy")), history_(history) {
    setAccessibleName(QStringLiteral("Energy of the run"));
    auto* grid = new QGridLayout;
    for (int i = 0; i < Rows; ++i) {
        const TEnergyQuantity& quantity = EnergyQuantities()[static_cast<std::size_t>(i)];
        names_[i] = new QLabel(QString::fromUtf8(quantity.Name));
        bars_[i] = new TSignedBar(quantity.Color);
        bars_[i]->setAccessibleName(names_[i]->text() + QStringLiteral(" bar"));
        values_[i] = new TTextLabel(QString::fromUtf8(SpokenNames[i]), QStringLiteral("-"));
        values_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MakeReadOnlyStop(*values_[i]); // Tab reaches each number, then the help text
        values_[i]->setMinimumWidth(
            values_[i]->fontMetrics().horizontalAdvance(QString::fromUtf8(WidestNumber)) +
            2 * values_[i]->margin());
        grid->addWidget(names_[i], i, 0);
        grid->addWidget(bars_[i], i, 1);
        grid->addWidget(values_[i], i, 2);
    }
    step_ = new TTextLabel(QStringLiteral("Bars show"), QStringLiteral("-"));
    paused_ = new TTextLabel(QStringLiteral("Run state"), QStringLiteral("Paused"));
    paused_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    KeepPlaceWhenHidden(*paused_);
    paused_->hide();
    help_ = new TTextLabel(QStringLiteral("About the energies"));
    help_->setWordWrap(true);
    help_->setTextFormat(Qt::RichText);
    help_->setText(EnergyHelpText());
    help_->setAlignment(Qt::AlignLeft | Qt::AlignTop); // right under the bars, however tall the window
    MakeReadOnlyStop(*help_);

    auto* heading = new QHBoxLayout;
    heading->addWidget(step_, 1);
    heading->addWidget(paused_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(heading);
    layout->addLayout(grid);
    layout->addWidget(help_, 1);
    resize(560, 520);
    for (int i = 0; i < Rows; ++i) {
        names_[i]->setObjectName(QStringLiteral("name%1").arg(i));
        bars_[i]->setObjectName(QStringLiteral("bar%1").arg(i));
        values_[i]->setObjectName(QStringLiteral("value%1").arg(i));
    }
    step_->setObjectName(QStringLiteral("step"));
    paused_->setObjectName(QStringLiteral("paused"));
    help_->setObjectName(QStringLiteral("help"));
}

void TEnergyWindow::BeginRun() {
    scale_ = 0;
    Follow();
}

void TEnergyWindow::ShowPaused(bool paused) {
    paused_->setVisible(paused);
}

void TEnergyWindow::Follow() {
    // The scale is one run's: another newest run (a new one, or the one left when the newest was
    // removed) starts it afresh.
    const std::size_t runs = history_.Size();
    const int newestRun = runs > 0 ? history_.Run(runs - 1).Number : 0;
    if (newestRun != scaleRun_) {
        scale_ = 0;
        scaleRun_ = newestRun;
    }
    const TRunRecord& record = history_.Current();
    if (record.Empty()) {
        for (int i = 0; i < Rows; ++i) {
            bars_[i]->Set(0, 0);
            values_[i]->setText(QStringLiteral("-"));
        }
        step_->setText(QStringLiteral("-"));
        return;
    }
    // The newest step's entry, with the loss it carries: the energy traces end on the same values.
    const std::size_t newest = record.Count() - 1;
    const std::array<Extended, Rows> values = EnergyValuesAt(record, newest);
    for (const Extended value : values)
        scale_ = std::max(scale_, std::abs(static_cast<double>(value)));
    const int decimals = EnergyDecimals(scale_);
    for (int i = 0; i < Rows; ++i) {
        bars_[i]->Set(static_cast<double>(values[i]), scale_);
        values_[i]->setText(QString::fromStdString(EnergyFigure(values[i], decimals)));
    }
    step_->setText(ShownStepText(record, newest));
}

QString ShownStepText(const TRunRecord& record, std::size_t entry) {
    return QStringLiteral("step %1   t = n\u00b7\u0394t = %2 s")
        .arg(QString::number(record.StepIndex(entry)), SignificantText(record.StepTimeAt(entry)));
}
