// The lab's labels that show a value or a text, as a screen reader meets them: the name says the
// caption and the text, and the text interface gives the whole text. (Their announcements reach
// only a real accessibility bus: tests/a11y.)

#include "LabFixture.h"
#include "LabParts.h"
#include "LabPlotParts.h"
#include "lab/EnergyWindow.h"
#include "lab/TextLabel.h"

#include <QAccessible>
#include <QMouseEvent>

#include <qcustomplot.h>

#include <vector>

namespace {

// The name comes from the interface Qt hands to assistive software, not from the label's own
// getters, so a label that paints correctly but is announced wrongly still fails. The widget must
// have such an interface, because the result is used at once.
QString NameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Reads the full range, from 0 to the character count. A widget with no text interface gives a
// marker that equals none of the expected texts, so the comparison fails with a readable message.
QString TextOf(QWidget* widget) {
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(widget)->textInterface();
    return text == nullptr ? QStringLiteral("<no text interface>") : text->text(0, text->characterCount());
}

TEST(TextLabelTest, NameAndTextAsAScreenReaderReadsThem) {
    struct Case {
        const char* name;
        QString caption;
        QString text;
        Qt::TextFormat format;
        QString spoken;
        QString whole;
    };
    // Plain text is joined to the caption with ": ", and either one stands alone when the other is
    // empty. Rich text is different: its name is the caption only, and its paragraphs become lines
    // parted by "\n" in the text interface.
    const Case cases[] = {
        {"a value says its caption first", "Kinetic energy", "1307.12", Qt::AutoText,
         "Kinetic energy: 1307.12", "1307.12"},
        {"no caption: the text alone", "", "Measured period: 10.566 s", Qt::AutoText,
         "Measured period: 10.566 s", "Measured period: 10.566 s"},
        {"nothing shown: the caption alone", "Run state", "", Qt::AutoText, "Run state", ""},
        {"paragraphs: the caption names them, the text holds them", "About the energies",
         "<p><b>Kinetic</b> is ½·m·v².</p><p>Lost is the rest.</p>", Qt::RichText, "About the energies",
         "Kinetic is ½·m·v².\nLost is the rest."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTextLabel label(c.caption);
        label.setTextFormat(c.format);
        label.setText(c.text);
        EXPECT_EQ(NameOf(&label), c.spoken);
        EXPECT_EQ(TextOf(&label), c.whole);
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&label)->role(), QAccessible::StaticText);
        // For the paragraphs case this is still the string with its <p> and <b> tags, although the
        // text interface has just given it without them.
        EXPECT_EQ(label.text(), c.text) << "what the window shows stays as it was";
    }
}

class LabTextLabelTest : public LabTest {};

TEST_F(LabTextLabelTest, TheLabsNumbersAreReadableAfterARun) {
    // Damping makes the swing die out, which the check for "ended at rest" further down relies on.
    Paste(Form1->DampEdt, "0.05");
    lab->ShowGraph();
    lab->ShowEnergy();
    Application->ProcessMessages();
    TEnergyWindow& energy = lab->Energy();
    TGraphWindow& graph = lab->Graph();
    // The value labels are found by leaving out the three other captions. The count that follows
    // stops the test if a new captioned label joins the window without being listed here. The
    // pointers are taken before the run and read after it, so the labels must be updated in place.
    std::vector<TTextLabel*> values;
    for (TTextLabel* label : energy.findChildren<TTextLabel*>())
        if (label->Caption() != "Run state" && label->Caption() != "About the energies" &&
            label->Caption() != "Bars show")
            values.push_back(label);
    ASSERT_EQ(values.size(), static_cast<std::size_t>(TEnergyWindow::Rows));
    QList<TTextLabel*> graphLabels = graph.findChildren<TTextLabel*>();
    const QWidget& runs = labparts::Find(graph, QStringLiteral("runsPanel"));
    // The labels inside the runs panel, at whatever depth, are not under test here.
    graphLabels.removeIf([&runs](const TTextLabel* label) { return runs.isAncestorOf(label); });
    ASSERT_EQ(graphLabels.size(), 3); // the measurements, the run's end and the read-out
    // Nothing below waits for the run, so it has to be over when this call returns.
    Form1->StartBtnClick(Form1->StartBtn);
    QCustomPlot* plot = &labparts::TimePlot(graph);
    const QPointF at(plot->axisRect()->rect().center());
    // A made-up mouse move over the middle of the plot gives the read-out a step to tell.
    QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(plot, &move);

    // The order must be that of the window's rows, since the same index picks the expected value
    // from ValueText.
    const char* const spoken[TEnergyWindow::Rows] = {"Kinetic energy",
                                                     "Elastic energy",
                                                     "Gravitational energy",
                                                     "Textbook total",
                                                     "E′ (conserved by the step)",
                                                     "Lost to damping",
                                                     "E′ + lost to damping"};
    for (int row = 0; row < TEnergyWindow::Rows; ++row) {
        SCOPED_TRACE(spoken[row]);
        TTextLabel* label = nullptr;
        // Matched by caption, so the order in which findChildren returns the labels does not
        // matter.
        for (TTextLabel* value : values)
            if (value->Caption() == QString::fromUtf8(spoken[row]))
                label = value;
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(NameOf(label), QString::fromUtf8(spoken[row]) + ": " + labparts::ValueText(energy, row));
        EXPECT_EQ(TextOf(label), labparts::ValueText(energy, row));
    }
    EXPECT_TRUE(labparts::MeasurementText(graph).contains("Measured period: "));
    EXPECT_TRUE(labparts::ReadoutText(graph).startsWith("step "));
    auto* ending = graph.findChild<TTextLabel*>(QStringLiteral("runEnding"));
    ASSERT_NE(ending, nullptr);
    EXPECT_TRUE(ending->text().startsWith("The last run ended at rest"));
    // These labels have no caption, so name and text must both equal what is shown. The last check
    // ties each one to the measurements, the read-out or the run's end.
    for (TTextLabel* label : graphLabels) {
        SCOPED_TRACE(label->text().toStdString());
        EXPECT_EQ(NameOf(label), label->text());
        EXPECT_EQ(TextOf(label), label->text());
        EXPECT_TRUE(label->text() == labparts::MeasurementText(graph) ||
                    label->text() == labparts::ReadoutText(graph) || label == ending);
    }

    TTextLabel* help = nullptr;
    for (TTextLabel* label : energy.findChildren<TTextLabel*>())
        if (label->Caption() == "About the energies")
            help = label;
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(NameOf(help), "About the energies");
    EXPECT_TRUE(TextOf(help).contains("The textbook total wobbles by about ω·Δt/2 of its size"));
    EXPECT_FALSE(TextOf(help).contains("<b>")) << "the text as shown, without its markup";
}

} // namespace
