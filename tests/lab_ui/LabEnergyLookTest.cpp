// How the energy window reads: one number format, right-aligned; the step the bars show; a help
// text without a caret, right under the bars; nothing that moves when "Paused" comes and goes; and
// the loss to damping in a color that colour-blind eyes tell from the others.

#include "LabFixture.h"
#include "lab/Contrast.h"
#include "lab/EnergyQuantities.h"
#include "lab/EnergyWindow.h"
#include "lab/FocusMarks.h"
#include "tests/lab_ui/LabParts.h"

#include <QApplication>
#include <QImage>
#include <QRegularExpression>
#include <QtTest/QTest>

#include <map>
#include <set>
#include <string>

namespace {

// These tests run the spring with damping and then examine the energy window both as a grabbed
// picture and through its labels and bars. Start() returns only once the run has ended, so
// anything to be seen during the run is queued with After() beforehand and writes into locals that
// are checked afterwards. The enumerators double as row numbers: they index EnergyQuantities() and
// match the number at the end of part names such as "value5" and "bar5". Their order must
// therefore stay that of the window's rows.
enum Row { Kinetic, Elastic, Gravitational, Textbook, Conserved, Lost, ConservedPlusLost };

class LabEnergyLookTest : public LabTest {
protected:
    // The damping gives the run a loss, which the color test relies on: it accepts no empty bar in
    // the Lost row. Events are processed last so that the window is shown and laid out before a
    // test measures it.
    void SetUp() override {
        LabTest::SetUp();
        Paste(Form1->DampEdt, "0.05");
        lab->ShowEnergy();
        Application->ProcessMessages();
    }
    TEnergyWindow& Energy() { return lab->Energy(); }
    void Start() { Form1->StartBtnClick(Form1->StartBtn); }

    // The window as it is drawn now.
    QImage Drawn() { return Energy().grab().toImage().convertToFormat(QImage::Format_RGB32); }
    // Where `part` lies in the window's picture.
    QRect InWindow(const QWidget& part) { return QRect(part.mapTo(&Energy(), QPoint(0, 0)), part.size()); }
    // Whether a pixel is ink (text), not the window's light background.
    static bool Ink(QRgb pixel) { return qGray(pixel) < 128; }

    // The geometry of every named part, by name.
    std::map<std::string, QRect> Geometries() {
        std::map<std::string, QRect> parts;
        // The search goes down through nested children. Parts without a name are skipped because
        // they would all land under the same empty key.
        for (QWidget* part : Energy().findChildren<QWidget*>())
            if (!part->objectName().isEmpty() && part->objectName() != "focusFrame")
                parts[part->objectName().toStdString()] = InWindow(*part);
        return parts;
    }
};

TEST_F(LabEnergyLookTest, EveryNumberHasTheSameDecimalsAndEndsAtTheSameColumn) {
    Start();
    const QImage image = Drawn();
    // Sets drop duplicates, so a size of 1 at the end means that all rows agreed.
    std::set<qsizetype> decimals;
    std::set<int> rightEdges;
    for (int row = 0; row < TEnergyWindow::Rows; ++row) {
        const QString text = labparts::ValueText(Energy(), row);
        SCOPED_TRACE(text.toStdString());
        // "-12.50" matches and captures "50", which counts as 2 decimals; "12" and "1e-05" do not
        // match.
        const QRegularExpressionMatch fixed = QRegularExpression("^-?[0-9]+\\.([0-9]+)$").match(text);
        ASSERT_TRUE(fixed.hasMatch()) << "a fixed-point number";
        decimals.insert(fixed.captured(1).size());
        // The rightmost column with ink in the number's label.
        const QRect r = InWindow(labparts::Find(Energy(), QStringLiteral("value%1").arg(row)));
        // Columns are scanned from left to right, so the last one found with ink is the rightmost;
        // -1 is left when nothing was drawn.
        int right = -1;
        for (int x = r.left(); x <= r.right(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (Ink(image.pixel(x, y)))
                    right = x;
        ASSERT_GE(right, 0) << "the number is drawn";
        // Its last digit ends at its place's right edge, less the margin.
        const QLabel& label = labparts::Find<QLabel>(Energy(), QStringLiteral("value%1").arg(row));
        // contentsRect() is in the label's own coordinates, so the label's left edge in the window
        // is added.
        const int contentRight = r.left() + label.contentsRect().right();
        EXPECT_LE(right, contentRight);
        // The ink may stop short of the edge by less than the width of a "0". With a content edge
        // at 200 and a "0" 7 pixels wide, 194 to 200 pass.
        EXPECT_GT(right, contentRight - label.fontMetrics().horizontalAdvance(QLatin1Char('0')));
        rightEdges.insert(r.right());
    }
    EXPECT_EQ(decimals.size(), 1u) << "the same decimals in every row";
    EXPECT_EQ(rightEdges.size(), 1u) << "in one column";
}

TEST_F(LabEnergyLookTest, TheLineAboveTheBarsNamesTheStepTheyShow) {
    EXPECT_EQ(labparts::Find<QLabel>(Energy(), QStringLiteral("step")).text(), "-") << "before a run";
    // Keyed by the step that was newest when the text was read, so the two can be compared after
    // the run has moved on.
    std::map<long long, QString> during;
    After(3000, [&] {
        const TRunRecord& record = lab->History().Current();
        // Needs at least one recorded step: with a count of 0 the index would wrap round to a huge
        // number.
        const std::size_t shown = record.Count() - 1;
        during[record.StepIndex(shown)] = labparts::Find<QLabel>(Energy(), QStringLiteral("step")).text();
    });
    Start();
    const TRunRecord& record = lab->History().Current();
    const std::size_t last = record.Count() - 1;
    const QString text = labparts::Find<QLabel>(Energy(), QStringLiteral("step")).text();
    EXPECT_EQ(text, ShownStepText(record, last));
    // Spells the format out as well, so that a change inside ShownStepText cannot pass unnoticed.
    // 'g' with 7 digits drops trailing zeros: 12.50 reads 12.5.
    EXPECT_EQ(text, QStringLiteral("step %1   t = n·Δt = %2 s")
                        .arg(record.StepIndex(last))
                        .arg(static_cast<double>(record.StepTimeAt(last)), 0, 'g', 7));
    ASSERT_EQ(during.size(), 1u);
    // The space after the number matters: without it "step 12" would also match "step 123".
    EXPECT_TRUE(during.begin()->second.startsWith(QStringLiteral("step %1 ").arg(during.begin()->first)))
        << during.begin()->second.toStdString();
    EXPECT_NE(during.begin()->second, text) << "it follows the run";
    // The bars show that step: the textbook total of the last step.
    const TEnergy energy = EnergyOf(record.Parameters(), record.Last());
    EXPECT_EQ(labparts::BarValue(Energy(), Textbook), static_cast<double>(energy.Textbook));
}

TEST_F(LabEnergyLookTest, NothingMovesWhenPausedComesAndGoes) {
    std::map<std::string, QRect> unpaused, paused;
    After(1500, [&] { unpaused = Geometries(); });
    After(2000, [] { Type(Qt::Key_F6); });
    // The second F6 comes only after the paused geometry is taken, and lets the run go on to its
    // end.
    After(2500, [&] {
        EXPECT_TRUE(labparts::PausedShown(Energy()));
        paused = Geometries();
        Type(Qt::Key_F6);
    });
    Start();
    EXPECT_FALSE(labparts::PausedShown(Energy()));
    ASSERT_FALSE(unpaused.empty());
    // Comparing whole maps also catches a part that was added or removed, not only one that moved.
    EXPECT_EQ(paused, unpaused);
    EXPECT_EQ(Geometries(), unpaused) << "after the run";
    // Guards against an empty success: the parts most likely to shift must be among those
    // compared.
    EXPECT_TRUE(unpaused.count("paused") && unpaused.count("help") && unpaused.count("bar6"));
}

TEST_F(LabEnergyLookTest, TheHelpTextStartsRightUnderTheBarsInATallWindow) {
    // Far taller than the content needs, so the layout has spare height that could open a gap
    // above the text.
    Energy().resize(560, 1100);
    Application->ProcessMessages();
    const QImage image = Drawn();
    const QRect lastBar =
        InWindow(labparts::Find(Energy(), QStringLiteral("bar%1").arg(TEnergyWindow::Rows - 1)));
    const QRect help = InWindow(labparts::Find(Energy(), QStringLiteral("help")));
    // Rows are searched downwards from just below the last bar, and the first row with ink ends
    // both loops.
    int firstInk = -1;
    for (int y = lastBar.bottom() + 1; y < image.height() && firstInk < 0; ++y)
        for (int x = help.left(); x <= help.right(); ++x)
            if (Ink(image.pixel(x, y))) {
                firstInk = y;
                break;
            }
    ASSERT_GE(firstInk, 0) << "the help text is drawn";
    EXPECT_LE(firstInk - lastBar.bottom(), 2 * Energy().fontMetrics().height())
        << "no empty band between the bars and the text";
}

// Focused by Tab, the read-only text and the numbers show their focus by a frame round their edge
// and nothing else: no caret (drawn still or blinking), and keys that would move one select
// nothing.
TEST_F(LabEnergyLookTest, AFocusedTextOrNumberShowsAFrameAndNoCaret) {
    struct Case {
        const char* from;
        const char* part; // which Tab reaches from there
    };
    // From the last number to the text, from the text round to the first number, and between two
    // neighbouring numbers.
    const Case cases[] = {{"value6", "help"}, {"help", "value0"}, {"value2", "value3"}};
    // Keyboard focus belongs to the active window; without this focusWidget() would not follow the
    // Tab key.
    QApplication::setActiveWindow(&Energy());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        auto& part = labparts::Find<QLabel>(Energy(), QString::fromLatin1(c.part));
        // Focus is parked on a number that no case examines, so the reference picture shows the
        // part without its frame.
        labparts::Find(Energy(), QStringLiteral("value5")).setFocus(Qt::TabFocusReason);
        const QImage unfocused = part.grab().toImage();
        labparts::Find(Energy(), QString::fromLatin1(c.from)).setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), &part) << "Tab still reaches it";
        const QRect inside =
            part.rect().adjusted(FocusFrameWidth, FocusFrameWidth, -FocusFrameWidth, -FocusFrameWidth);
        // The whole picture must differ while its inside must not, which leaves only the border
        // for the change.
        const auto expectOnlyTheFrame = [&](const char* when) {
            SCOPED_TRACE(when);
            const QImage focused = part.grab().toImage();
            EXPECT_TRUE(focused != unfocused) << "the focus shows";
            EXPECT_TRUE(focused.copy(inside) == unfocused.copy(inside)) << "the text itself looks the same";
            EXPECT_FALSE(part.hasSelectedText());
        };
        expectOnlyTheFrame("on focus");
        QTest::keyClick(&part, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(&part, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(&part, Qt::Key_Right, Qt::ShiftModifier);
        expectOnlyTheFrame("after keys that move a caret");
    }
}

// A bar's fill as drawn just beside its zero line, on the side of its value.
QColor BarFill(const QImage& image, const QRect& bar, double value) {
    // The zero line is taken to be the bar's middle. A value whose fill is too short to reach 3
    // pixels from it gives the background color instead.
    const int middle = bar.left() + bar.width() / 2;
    return QColor(image.pixel(value >= 0 ? middle + 3 : middle - 3, bar.center().y()));
}

TEST_F(LabEnergyLookTest, LostToDampingIsToldApartFromEveryOtherEnergyByColourBlindEyes) {
    Start();
    const QImage image = Drawn();
    for (int row = 0; row < TEnergyWindow::Rows; ++row) {
        const QColor color = EnergyQuantities()[static_cast<std::size_t>(row)].Color;
        SCOPED_TRACE(EnergyQuantities()[static_cast<std::size_t>(row)].Name);
        const QWidget& bar = labparts::Find(Energy(), QStringLiteral("bar%1").arg(row));
        const QColor fill = BarFill(image, InWindow(bar), labparts::BarValue(Energy(), row));
        // White means the fill ended before the sampled pixel, so there is no color to compare.
        // The Lost row gets no such allowance and must show its fill.
        if (row == Lost || fill != QColor(Qt::white)) {
            EXPECT_EQ(fill, color) << "the bar is drawn in its row's color";
        }
        // Compared with itself the loss would have a distance of 0 and fail.
        if (row == Lost)
            continue;
        const QColor lost = EnergyQuantities()[Lost].Color;
        EXPECT_GE(ColorDistance(lost, color), TellApartAtAGlance) << "normal vision";
        for (const TColorVision vision : {TColorVision::Protanopia, TColorVision::Deuteranopia}) {
            SCOPED_TRACE(vision == TColorVision::Protanopia ? "protanopia" : "deuteranopia");
            // Both colors go through the same simulated vision before their distance is taken, so
            // a pair that differs only to normal eyes fails here.
            EXPECT_GE(ColorDistance(AsSeenWith(vision, lost), AsSeenWith(vision, color)), TellApartAtAGlance);
        }
    }
}

} // namespace
