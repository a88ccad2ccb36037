// The lab's numbers as a screen reader gets them over the accessibility bus (run by
// atspi_session.sh: an X server, a session bus and the bus's registry): after a run every label
// that shows a value or a text reads as the window shows it, and each change was announced.

#include "lab/EnergyWindow.h"
#include "lab/TextLabel.h"
#include "tests/a11y/AtSpiClient.h"
#include "tests/lab_ui/LabFixture.h"
#include "tests/lab_ui/LabParts.h"
#include "tests/lab_ui/LabPlotParts.h"

#include <QJsonArray>
#include <QMouseEvent>

#include <qcustomplot.h>

#include <vector>

namespace {

class LabOverAtSpiTest : public LabTest {
protected:
    // The bus's object of that name, or an empty one.
    static QJsonObject NodeNamed(const QJsonArray& nodes, const QString& name) {
        for (const QJsonValue& node : nodes)
            if (node[QStringLiteral("name")].toString() == name)
                return node.toObject();
        return {};
    }
    static int EventsOn(const QJsonArray& events, const QJsonValue& path, const char* kind) {
        int n = 0;
        for (const QJsonValue& event : events)
            n += event[QStringLiteral("path")] == path &&
                         event[QStringLiteral("type")].toString().startsWith(QLatin1String(kind))
                     ? 1
                     : 0;
        return n;
    }
    static void PointAtTheMiddle(QCustomPlot* plot) {
        const QPointF at(plot->axisRect()->rect().center());
        QMouseEvent move(QEvent::MouseMove, at, plot->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(plot, &move);
    }
};

TEST_F(LabOverAtSpiTest, EveryNumberReadsAsShownAndEachChangeIsAnnounced) {
    Paste(Form1->DampEdt, "0.05");
    lab->ShowGraph();
    lab->ShowEnergy();
    Application->ProcessMessages();
    TAtSpiClient client;
    ASSERT_TRUE(client.Ready()) << client.Error().toStdString();

    Form1->StartBtnClick(Form1->StartBtn);
    PointAtTheMiddle(&labparts::TimePlot(lab->Graph()));
    const QJsonArray events = client.Events();
    const QJsonArray nodes = client.Nodes({lab->Graph().windowTitle(), lab->Energy().windowTitle()});
    ASSERT_TRUE(client.Ready()) << client.Error().toStdString();

    std::vector<TTextLabel*> labels;
    std::vector<TTextLabel*> runRows; // the runs list's, which say whose they are
    const QWidget& runs = labparts::Find(lab->Graph(), QStringLiteral("runsPanel"));
    for (QWidget* window : {static_cast<QWidget*>(&lab->Graph()), static_cast<QWidget*>(&lab->Energy())})
        for (TTextLabel* label : window->findChildren<TTextLabel*>())
            (runs.isAncestorOf(label) ? runRows : labels).push_back(label);
    ASSERT_EQ(labels.size(), 3u + TEnergyWindow::Rows + 3u)
        << "the measurements, the run's end, the read-out, the energies, the step they show, run state, help";
    int values = 0;
    for (TTextLabel* label : labels) {
        SCOPED_TRACE(label->SpokenName().toStdString());
        if (!label->isVisible())
            continue; // the run state, shown only while paused
        const QJsonObject node = NodeNamed(nodes, label->SpokenName());
        ASSERT_FALSE(node.isEmpty()) << "no object of this name on the bus";
        EXPECT_EQ(node[QStringLiteral("role")].toString(), "label");
        EXPECT_EQ(node[QStringLiteral("text")].toString(), label->PlainText());
        if (label->Caption() == "About the energies")
            continue; // its text stays as it is
        ++values;
        EXPECT_GE(EventsOn(events, node[QStringLiteral("path")], "object:property-change:accessible-name"),
                  1);
        EXPECT_GE(EventsOn(events, node[QStringLiteral("path")], "object:text-changed:insert"), 1);
    }
    EXPECT_EQ(values, 3 + TEnergyWindow::Rows + 1);

    // The run's row: its texts named by the run, and its controls.
    int rowTexts = 0;
    for (TTextLabel* label : runRows) {
        if (!label->isVisible())
            continue;
        SCOPED_TRACE(label->SpokenName().toStdString());
        ++rowTexts;
        EXPECT_TRUE(label->SpokenName().startsWith("Run 1 "));
        const QJsonObject node = NodeNamed(nodes, label->SpokenName());
        ASSERT_FALSE(node.isEmpty()) << "no object of this name on the bus";
        EXPECT_EQ(node[QStringLiteral("text")].toString(), label->PlainText());
    }
    EXPECT_EQ(rowTexts, 2) << "the run's parameters and its measured numbers";
    for (const char* name : {"Keep Run 1", "Remove Run 1", "Save the steps of Run 1"})
        EXPECT_FALSE(NodeNamed(nodes, QString::fromLatin1(name)).isEmpty()) << name;

    // The numbers themselves, as the window shows them.
    const QString measured = labparts::MeasurementText(lab->Graph());
    EXPECT_TRUE(measured.contains(QRegularExpression("Measured period: [0-9]+\\.[0-9]{3} s")))
        << measured.toStdString();
    EXPECT_TRUE(measured.contains(QRegularExpression("Measured damping ratio: 0\\.0[0-9]{3}")))
        << measured.toStdString();
    EXPECT_EQ(NodeNamed(nodes, measured)[QStringLiteral("text")].toString(), measured);
    const QString readout = labparts::ReadoutText(lab->Graph());
    EXPECT_TRUE(readout.startsWith("step ")) << readout.toStdString();
    EXPECT_EQ(NodeNamed(nodes, readout)[QStringLiteral("text")].toString(), readout);
    const QString kinetic = labparts::ValueText(lab->Energy(), 0);
    EXPECT_EQ(NodeNamed(nodes, "Kinetic energy: " + kinetic)[QStringLiteral("text")].toString(), kinetic);
}

} // namespace
