// Measured data in the lab on the real main window: File > Import Measured Data… through the
// file dialog of the services, the import window's view of the file and its choices, the fit and
// its results, and "Use in the main window", which types the fit into the fields.

#include "LabFixture.h"
#include "lab/LabWindows.h"
#include "lab/TextLabel.h"
#include "lab/measured/BackgroundWork.h"
#include "lab/measured/ImportWindow.h"
#include "lab/measured/MeasuredImport.h"
#include "lab/measured/core/DampedFit.h"
#include "lab/measured/core/FitToModel.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredFile.h"
#include "lab/measured/core/MeasuredLayout.h"
#include "lab/measured/core/SyntheticMotion.h"
#include "tests/lab_ui/LabParts.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <thread>

namespace {

using labparts::Find;

std::string MeasuredFile(const std::string& name) {
    return std::string(WOBBLIX_MEASURED_FILES) + "/" + name;
}

// The message a file is refused with, as the reader itself gives it.
std::string ReaderMessage(const std::string& path) {
    // Goes through the reader's own steps, so the expected text follows its wording. Only
    // EMeasuredData is caught: another exception fails the calling test, and the empty string at
    // the end means that the file was read without a refusal.
    try {
        const std::string text = ReadMeasuredFile(path);
        const TMeasuredLayout layout = InspectMeasured(text);
        TMeasuredChoice choice;
        // The units come from the headings of the first two columns, time first and position
        // second. The rest of the choice keeps its defaults.
        choice.timeUnit = TimeUnitOfName(layout.columnNames.at(0));
        choice.lengthUnit = LengthUnitOfName(layout.columnNames.at(1));
        ReadMeasuredSeries(text, layout, choice);
    } catch (const EMeasuredData& error) {
        return error.Message();
    }
    return "";
}

// The error box's text: the message with a full stop at its end.
std::string Boxed(std::string message) {
    // The empty case is tested first because back() on an empty string is undefined. "bad" becomes
    // "bad.", while "bad." stays as it is.
    if (!message.empty() && message.back() != '.')
        message += '.';
    return message;
}

// The tests work the window through its widgets, which the helpers below find by object name, so
// renaming a widget in the import window breaks them here. Each test gets its own fixture object,
// and with it a new directory for its files.
class ImportTest : public LabTest {
protected:
    // Imports `path` as the user does: Ctrl+I in the main window and the file chosen in the dialog.
    TImportWindow* Import(const std::string& path) {
        // The answer has to be in place before the key is sent, because the dialog is opened and
        // answered while the shortcut is handled. An empty path plays the user's Cancel.
        Fake().OpenAnswer = path;
        Type(Qt::Key_I, Qt::ControlModifier);
        Application->ProcessMessages();
        // This is the newest import window there is, not necessarily one opened by this call. A
        // null result proves a refusal, but after an earlier successful import a refused one would
        // return the earlier window.
        return Newest();
    }
    // The loop doesn't stop at the first match, so the last import window in the list wins. Lab
    // windows of other kinds give a null cast and are passed over; with no import window the
    // result is null.
    TImportWindow* Newest() const {
        TImportWindow* newest = nullptr;
        for (TLabWindow* window : lab->Windows().InOrder())
            if (auto* import = qobject_cast<TImportWindow*>(window))
                newest = import;
        return newest;
    }
    // A file of the exact oscillator's positions, t and x in metres with a point.
    std::string WriteMotion(const TSyntheticMotion& motion, const char* name = "motion.csv") {
        const TSyntheticSeries series = MakeSyntheticMotion(motion);
        const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
        std::ofstream out(path);
        out << "t (s),x (m)\n";
        // Room enough for a row: a double printed with 17 significant digits takes at most 24
        // characters, so two of them with the comma, the line end and the closing zero need 51.
        char line[80];
        for (std::size_t i = 0; i < series.time.size(); ++i) {
            // Seventeen significant digits bring a double back unchanged when it is read, so the
            // file adds no rounding of its own to the motion.
            std::snprintf(line, sizeof line, "%.17g,%.17g\n", series.time[i], series.value[i]);
            out << line;
        }
        return path;
    }
    static QComboBox& Combo(TImportWindow& window, const char* name) {
        return Find<QComboBox>(window, QString::fromLatin1(name));
    }
    static QPushButton& Button(TImportWindow& window, const char* name) {
        return Find<QPushButton>(window, QString::fromLatin1(name));
    }
    static std::string Text(TImportWindow& window, const char* name) {
        return Find<QLabel>(window, QString::fromLatin1(name)).text().toStdString();
    }
    static std::string Cell(TImportWindow& window, const char* table, int row, int column) {
        // A cell that was never filled has no item and gives "", the same as a cell with an empty
        // text. An expected "" therefore doesn't tell the two apart.
        const QTableWidgetItem* item =
            Find<QTableWidget>(window, QString::fromLatin1(table)).item(row, column);
        return item == nullptr ? "" : item->text().toStdString();
    }
    static void Press(QPushButton& button) {
        // click() does nothing on a disabled button, so a test that depends on the press has to
        // check its effect or the button's state itself.
        button.click();
        Application->ProcessMessages();
    }

    QTemporaryDir dir;
};

TEST_F(ImportTest, CtrlIAsksForAFileAndCancelOpensNothing) {
    EXPECT_EQ(Import(""), nullptr);
    ASSERT_EQ(Fake().OpenRequests.size(), 1u);
    EXPECT_EQ(Fake().OpenRequests[0].Caption, "Import Measured Data");
    EXPECT_EQ(Fake().OpenRequests[0].Filter, "Measured data (*.csv *.tsv *.txt);;All files (*)");
    EXPECT_TRUE(Fake().Dialogs.empty());
}

// Cancel in the progress box while a long file is read: no window, no message.
TEST_F(ImportTest, CancelWhileReadingOpensNothing) {
    const std::string path = dir.filePath("long.csv").toStdString();
    {
        // The stream lives in its own block so that it is flushed and closed before the import
        // opens the file.
        std::ofstream out(path);
        out << "t,x\n";
        // A million rows keep the reader busy long enough for the progress box to appear and be
        // cancelled. A short file could be read before the timer finds the box.
        for (int i = 0; i < 1'000'000; ++i)
            out << i << ',' << (i % 7) << '\n';
    }
    // The timer has to be running before Import is called, since Import comes back only after the
    // reading has ended. Its ticks are delivered by the event loop that runs meanwhile.
    QTimer canceller;
    bool pressed = false;
    QObject::connect(&canceller, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("progress") && widget->isVisible())
                if (auto* cancel = widget->findChild<QPushButton*>(); cancel != nullptr && !pressed) {
                    cancel->click();
                    pressed = true;
                }
    });
    // It ticks every millisecond because the box may not be visible yet at the first tick;
    // `pressed` keeps the later ticks from clicking again.
    canceller.start(1);
    EXPECT_EQ(Import(path), nullptr);
    // Shows that the missing window is due to the Cancel. Without this check, a file refused for
    // another reason would also give null above.
    EXPECT_TRUE(pressed);
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(ImportTest, TheSampleFileShowsHowItWasReadAndWhatItHolds) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Title().toStdString(), "Measured data: spring-sample.csv");
    EXPECT_EQ(Text(*window, "format"), "Separator: semicolon; decimal mark: comma");
    // The preview shows the file's own text with its decimal comma, while the series holds
    // converted numbers, as the value checked further down shows.
    EXPECT_EQ(Cell(*window, "preview", 0, 0), "0,000");
    EXPECT_EQ(Cell(*window, "preview", 0, 1), "26,058");
    EXPECT_EQ(Find<QTableWidget>(*window, "preview").rowCount(), static_cast<int>(PreviewRows));
    // The header's two lines name the columns together.
    EXPECT_EQ(Combo(*window, "timeColumn").currentText().toStdString(), window->File().layout.columnNames[0]);
    EXPECT_TRUE(Combo(*window, "timeColumn").currentText().endsWith("Zeit (s)"));
    EXPECT_EQ(Combo(*window, "valueColumn").currentText().toStdString(), "Position (cm)");
    EXPECT_EQ(Combo(*window, "quantity").currentText().toStdString(), "Position");
    EXPECT_EQ(Combo(*window, "lengthUnit").currentText().toStdString(), "cm");
    EXPECT_EQ(Combo(*window, "timeUnit").currentText().toStdString(), "s");
    EXPECT_EQ(Text(*window, "rows"), std::to_string(window->File().series.time.size()) + " rows read");
    // The first row's 26,058 cm is held as 0.26058 m. The comparison is exact, so a conversion
    // that rounds differently in the last bit fails here.
    EXPECT_EQ(window->File().series.value[0], 0.26058);
    EXPECT_FALSE(Button(*window, "use").isEnabled()); // nothing fitted yet
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(ImportTest, SkippedRowsAreCountedInTheWindow) {
    TImportWindow* window = Import(MeasuredFile("skipped.csv"));
    ASSERT_NE(window, nullptr);
    // The expected text is made from the window's own series, so this proves only that the window
    // shows it. The next check makes sure that a row really was skipped.
    EXPECT_EQ(Text(*window, "rows"), std::to_string(window->File().series.time.size()) + " rows read; " +
                                         SkippedRowsText(window->File().series));
    EXPECT_NE(Text(*window, "rows").find("skipped: line"), std::string::npos);
}

TEST_F(ImportTest, AFileThatCannotBeUsedGivesOneMessageAndNoWindow) {
    const char* const files[] = {"empty.csv",   "no-numbers.csv",     "one-column.txt", "thousands.csv",
                                 "too-few.csv", "unclosed-quote.csv", "utf16.csv"};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        // Emptied for each file, since exactly one message is expected from each import.
        Fake().Dialogs.clear();
        const std::string expected = ReaderMessage(MeasuredFile(file));
        // Guards the test's own files: one that the reader accepts would give an empty message and
        // leave nothing to compare.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(Import(MeasuredFile(file)), nullptr);
        ASSERT_EQ(Fake().Dialogs.size(), 1u);
        EXPECT_EQ(Fake().Dialogs[0].Text, Boxed(expected));
    }
    Fake().Dialogs.clear();
    EXPECT_EQ(Import(dir.filePath("missing.csv").toStdString()), nullptr);
    EXPECT_EQ(Fake().Dialogs.size(), 1u);
}

TEST_F(ImportTest, AChoiceThatCannotBeReadIsUndoneWithItsMessage) {
    const std::string path = dir.filePath("words.csv").toStdString();
    {
        // The third column holds only words, so choosing it as the value column has to fail, while
        // the first two read well.
        std::ofstream out(path);
        out << "t,x,note\n";
        for (int i = 0; i < 40; ++i)
            out << i * 0.1 << ',' << std::sin(i * 0.5) << ",word\n";
    }
    TImportWindow* window = Import(path);
    ASSERT_NE(window, nullptr);
    // A copy, not a reference: the window's series may be replaced by the choices below, and the
    // old values are needed for both comparisons.
    const std::vector<double> before = window->File().series.value;
    Combo(*window, "valueColumn").setCurrentIndex(2);
    Application->ProcessMessages();
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_NE(Fake().Dialogs[0].Text.find("20"), std::string::npos) << Fake().Dialogs[0].Text;
    // The list goes back to column 1 and the series keeps its old values, so what the window shows
    // and what it holds still agree after the refusal.
    EXPECT_EQ(Combo(*window, "valueColumn").currentIndex(), 1);
    EXPECT_EQ(window->File().series.value, before);

    // A choice that reads takes its place.
    Combo(*window, "lengthUnit").setCurrentIndex(1);
    Application->ProcessMessages();
    // The list of messages was not emptied, so a count that is still 1 means that this choice
    // raised none.
    EXPECT_EQ(Fake().Dialogs.size(), 1u);
    EXPECT_EQ(window->File().choice.lengthUnit, TLengthUnit::Centimetres);
    // Row 1 is compared because row 0 is sin(0) = 0, which is the same in every unit. Row 1 is
    // about 0.479, read as metres before and as centimetres now, so it becomes about 0.00479 m.
    EXPECT_DOUBLE_EQ(window->File().series.value[1], before[1] / 100);
}

TEST_F(ImportTest, TheFitShowsTheFitsNumbersWithTheirErrorsAndUnits) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    Press(Button(*window, "fit"));
    ASSERT_TRUE(window->Fit().has_value());
    // The same fit is made directly on the window's series. Exact equality is asked for below
    // because the same input has to give the same bits, whether or not the window made the fit.
    const TFitResult expected = FitDampedOscillation(window->File().series.time, window->File().series.value);
    ASSERT_TRUE(expected.succeeded);
    EXPECT_EQ(window->Fit()->omega0.value, expected.omega0.value);
    EXPECT_EQ(window->Fit()->zeta.error, expected.zeta.error);
    struct Row {
        const char* name;
        const char* unit;
        bool hasError;
    };
    // The order is that of the table's rows, since the index in this array is also the row that is
    // looked up.
    const Row rows[] = {
        {"ω₀", "1/s", true},   {"Damped period", "s", true},   {"ζ", "", true},   {"Amplitude", "m", true},
        {"Offset", "m", true}, {"Residuals' RMS", "m", false}, {"R²", "", false},
    };
    for (int r = 0; r < static_cast<int>(std::size(rows)); ++r) {
        SCOPED_TRACE(rows[r].name);
        EXPECT_EQ(Cell(*window, "results", r, 0), rows[r].name);
        EXPECT_EQ(Cell(*window, "results", r, 3), rows[r].unit);
        // Compares two truth values, so it checks both ways: the dash has to stand in the rows
        // without an error and must not stand in the others.
        EXPECT_EQ(Cell(*window, "results", r, 2) == "–", !rows[r].hasError);
    }
    // Fixed figures for the sample file. The comparison with a second fit above would follow a
    // change in the fitting itself; these two don't.
    EXPECT_EQ(Cell(*window, "results", 0, 1), "6.29951");
    EXPECT_EQ(Cell(*window, "results", 2, 1), "0.0400497");
    EXPECT_TRUE(Find<QTableWidget>(*window, "results").isVisibleTo(window));
    EXPECT_TRUE(Button(*window, "use").isEnabled());
    EXPECT_TRUE(Fake().Dialogs.empty());
}

TEST_F(ImportTest, AFitThatCannotBeMadeSaysSoAndShowsNoNumbers) {
    // With omega0 = 2 a period lasts about 2π / 2 = 3.14 s, so the 2 s of data hold only about
    // 0.64 of one.
    TSyntheticMotion motion;
    motion.omega0 = 2;
    motion.rows = 100;
    motion.duration = 2; // less than one and a half periods
    TImportWindow* window = Import(WriteMotion(motion));
    ASSERT_NE(window, nullptr);
    Press(Button(*window, "fit"));
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    // The status line has no full stop at its end while the box adds one, so Boxed evens them out
    // before they are compared.
    EXPECT_EQ(Boxed(Text(*window, "fitStatus")), "The fit failed: " + Fake().Dialogs[0].Text);
    EXPECT_FALSE(window->Fit().has_value());
    EXPECT_EQ(Find<QTableWidget>(*window, "results").rowCount(), 0);
    EXPECT_FALSE(Find<QTableWidget>(*window, "results").isVisibleTo(window));
    EXPECT_FALSE(Button(*window, "use").isEnabled());
}

// The mass 0.5 on noiseless data of omega0 = 6 and zeta = 0.05: the fields get "18" and "0.05"
// and dt 0.01, and the run that follows keeps to the fitted curve over its first five periods.
TEST_F(ImportTest, UseInTheMainWindowTypesTheFitAndTheRunFollowsIt) {
    // The spring constant is the mass times omega0 squared: 0.5 · 6² = 18, the text expected in
    // the field below.
    TSyntheticMotion motion;
    motion.omega0 = 6;
    motion.zeta = 0.05;
    motion.amplitude = 0.1;
    motion.rows = 1000;
    motion.duration = 10;
    TImportWindow* window = Import(WriteMotion(motion));
    ASSERT_NE(window, nullptr);
    Press(Button(*window, "fit"));
    ASSERT_TRUE(window->Fit().has_value() && window->Fit()->succeeded);
    // Both texts are read before "use" is pressed, because that replaces the mass. The box has to
    // offer the old one, and gravity has to stay.
    const std::string gravity = Form1->GravityEdt->Text();
    const std::string mass = Form1->MassEdt->Text();

    Fake().TextAnswer = "0.5";
    Press(Button(*window, "use"));
    ASSERT_EQ(Fake().TextRequests.size(), 1u);
    EXPECT_EQ(Fake().TextRequests[0].Text, mass); // the Mass field's, offered
    EXPECT_EQ(Fake().TextRequests[0].Label, "The mass of the weight:");
    EXPECT_TRUE(Fake().Dialogs.empty());
    EXPECT_EQ(Form1->SpringEdt->Text(), "18");
    EXPECT_EQ(Form1->DampEdt->Text(), "0.05");
    EXPECT_EQ(Form1->MassEdt->Text(), "0.5");
    EXPECT_EQ(Form1->TimeIncEdt->Text(), " 0.01");
    EXPECT_EQ(Form1->GravityEdt->Text(), gravity);
    EXPECT_EQ(Form1->TypeRgrp->ItemIndex(), 1);
    EXPECT_EQ(Form1->ConstraintRgrp->ItemIndex(), 1);

    // Returns only when the run is over, so the record read next is complete.
    Form1->StartBtnClick(Form1->StartBtn);
    const TRunRecord& record = lab->History().Current();
    const TFitResult& fit = *window->Fit();
    const double fivePeriods = 5 * fit.period.value;
    ASSERT_GT(record.Count(), 0u);
    // Five periods are about 5.24 s here. A shorter run would end the loop below early and pass
    // with only part of the curve compared.
    ASSERT_GT(record.Last().Time, fivePeriods);
    double worst = 0;
    for (std::size_t i = 0; i < record.Count() && record[i].Time <= fivePeriods; ++i) {
        const double model = static_cast<double>(Displacement(record[i], record.Parameters()));
        // The fitted curve swings about its offset and counts the other way from the model's
        // displacement, so the offset is taken off and the sign turned before the two are
        // compared.
        const double fitted = -(fit.curve.ValueAt(record[i].Time) - fit.curve.offset);
        worst = std::max(worst, std::abs(model - fitted));
    }
    // The bound is a share of the amplitude: for the 0.1 m of this motion, about 0.0015 m.
    EXPECT_LE(worst, 0.015 * fit.amplitude.value);
    // Goes into GoogleTest's report, so the remaining margin can be read there even when the test
    // passes.
    RecordProperty("worstShareOfAmplitude", std::to_string(worst / fit.amplitude.value));
}

// With the data's first row drawn at another run time, the run starts where the curve is at the
// run's t = 0: the data drawn 2 s early starts the model on the curve 2 s into the data.
TEST_F(ImportTest, UseInTheMainWindowStartsOnTheCurveWhereTheRunsTimeZeroFalls) {
    TSyntheticMotion motion;
    motion.omega0 = 3;
    motion.zeta = 0.1;
    TImportWindow* window = Import(WriteMotion(motion));
    ASSERT_NE(window, nullptr);
    Press(Button(*window, "fit"));
    ASSERT_TRUE(window->Fit() && window->Fit()->succeeded);
    // The first row now falls at run time -2, so the run's zero lies 2 s into the data. The
    // expected start is therefore taken from the curve shifted by +2.
    window->SetStartTime(-2);
    Fake().TextAnswer = "1";
    Press(Button(*window, "use"));
    EXPECT_TRUE(Fake().Dialogs.empty());
    TFitResult later = *window->Fit();
    later.curve = ShiftedBy(later.curve, 2);
    // The mass of 1 has to match the "1" typed into the box above, as the expected start is worked
    // out for that mass.
    const TModelStart start = ModelFromFit(later, TMeasuredQuantity::Position, 1);
    const TModelStart unshifted = ModelFromFit(*window->Fit(), TMeasuredQuantity::Position, 1);
    EXPECT_EQ(Form1->X0Edt->Text(), SignificantText(start.x0, 4, DecimalSeparator()));
    EXPECT_EQ(Form1->V0Edt->Text(), SignificantText(start.v0, 4, DecimalSeparator()));
    // Makes sure that the shift matters: if it had no effect, both starts would be equal and the
    // checks above would pass without testing it.
    EXPECT_NE(Form1->X0Edt->Text(), SignificantText(unshifted.x0, 4, DecimalSeparator()));
}

TEST_F(ImportTest, UseInTheMainWindowTypesTheLocalesSeparator) {
    SetDecimalSeparatorOverride(',');
    Form1->GravityEdt->SetText("9,81"); // the field that is not typed, in the new locale
    TSyntheticMotion motion;
    motion.omega0 = 3;
    motion.zeta = 0.1;
    TImportWindow* window = Import(WriteMotion(motion));
    ASSERT_NE(window, nullptr);
    Press(Button(*window, "fit"));
    Fake().TextAnswer = "1,5";
    Press(Button(*window, "use"));
    EXPECT_TRUE(Fake().Dialogs.empty());
    // 1,5 · 3² = 13,5: the comma is understood in the mass that was typed and used again in the
    // texts written to the fields.
    EXPECT_EQ(Form1->SpringEdt->Text(), "13,5");
    EXPECT_EQ(Form1->DampEdt->Text(), "0,1");
    EXPECT_EQ(Form1->TimeIncEdt->Text(), " 0,02");
}

TEST_F(ImportTest, UseInTheMainWindowRefusesWithOneMessageAndTypesNothing) {
    struct Case {
        const char* name;
        double omega0;
        const char* mass; // typed in the box
        const char* message;
    };
    const Case cases[] = {
        {"too fast for 0.01 s", 8, "1", "is above 6 1/s"},
        {"no mass", 3, "0", "The mass must be above 0."},
        {"not a number", 3, "heavy", "'heavy' is not a valid floating point value."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TSyntheticMotion motion;
        motion.omega0 = c.omega0;
        // The file is named after the case, so each case writes and imports a file of its own.
        TImportWindow* window = Import(WriteMotion(motion, c.name));
        ASSERT_NE(window, nullptr);
        Press(Button(*window, "fit"));
        const std::string k = Form1->SpringEdt->Text(), m = Form1->MassEdt->Text(),
                          dt = Form1->TimeIncEdt->Text();
        // Emptied after the fit, so that the one message counted below comes from "use".
        Fake().Dialogs.clear();
        Fake().TextAnswer = c.mass;
        Press(Button(*window, "use"));
        ASSERT_EQ(Fake().Dialogs.size(), 1u);
        EXPECT_NE(Fake().Dialogs[0].Text.find(c.message), std::string::npos) << Fake().Dialogs[0].Text;
        EXPECT_EQ(Form1->SpringEdt->Text(), k);
        EXPECT_EQ(Form1->MassEdt->Text(), m);
        EXPECT_EQ(Form1->TimeIncEdt->Text(), dt);
    }
    // Cancel in the mass box types nothing either.
    Fake().Dialogs.clear();
    Fake().TextCancelled = true;
    const std::string k = Form1->SpringEdt->Text();
    // The newest window is that of the last case. Its omega0 of 3 was refused only for the mass
    // typed, so here Cancel alone keeps the fields as they are.
    Press(Button(*Newest(), "use"));
    EXPECT_TRUE(Fake().Dialogs.empty());
    EXPECT_EQ(Form1->SpringEdt->Text(), k);
}

// The fit goes in as a setup of its numbers: the setup's checks first, the window's other
// controls kept, and a problem one message with nothing set.
TEST_F(ImportTest, UseInTheMainWindowGoesInAsASetupThatKeepsTheOtherControls) {
    TSyntheticMotion motion;
    motion.omega0 = 3;
    motion.zeta = 0.1;
    TImportWindow* window = Import(WriteMotion(motion));
    ASSERT_NE(window, nullptr);
    Press(Button(*window, "fit"));
    // Set after the fit and before "use", so a setup that put these controls back to other values
    // would show below.
    Form1->TimeScaleGrp->SetItemIndex(1);
    Form1->Displaybox->SetChecked(false);
    const std::string gravity = Form1->GravityEdt->Text();
    Fake().TextAnswer = "2";
    Press(Button(*window, "use"));
    EXPECT_TRUE(Fake().Dialogs.empty());
    EXPECT_EQ(Form1->SpringEdt->Text(), "18");
    EXPECT_EQ(Form1->TimeScaleGrp->ItemIndex(), 1);
    EXPECT_FALSE(Form1->Displaybox->Checked());
    EXPECT_EQ(Form1->GravityEdt->Text(), gravity);

    Form1->GravityEdt->SetText("heavy"); // its own change handler's box, as typing it would give
    // The box's answer is still "2", so a mass that stays "1" shows that nothing was set, not even
    // the fields that had no problem.
    Form1->MassEdt->SetText("1");
    // Has to come after the fields are set, because the gravity field's handler has already raised
    // a box of its own.
    Fake().Dialogs.clear();
    Press(Button(*window, "use"));
    ASSERT_EQ(Fake().Dialogs.size(), 1u);
    // rfind with position 0 looks only at the beginning, so this asks whether the message starts
    // with these words.
    EXPECT_EQ(Fake().Dialogs[0].Text.rfind("The fit cannot be set in the main window: gravity", 0), 0u)
        << Fake().Dialogs[0].Text;
    EXPECT_EQ(Form1->MassEdt->Text(), "1");
    EXPECT_EQ(Form1->GravityEdt->Text(), "heavy");
}

TEST_F(ImportTest, DuringARunNeitherImportNorUseInTheMainWindowIsTaken) {
    TSyntheticMotion motion;
    motion.omega0 = 3;
    TImportWindow* window = Import(WriteMotion(motion));
    ASSERT_NE(window, nullptr);
    Press(Button(*window, "fit"));
    ASSERT_TRUE(Button(*window, "use").isEnabled());
    bool checked = false;
    // The run keeps handling events inside StartBtnClick, so this function is called in the middle
    // of it, before that call returns.
    After(1500, [&] {
        lab->UpdateCommands();
        EXPECT_FALSE(lab->Menu().ImportMeasured->isEnabled());
        EXPECT_FALSE(Button(*window, "use").isEnabled());
        // Called directly, past the disabled menu command, to show that the import itself refuses
        // during a run. The call on the window below does the same for "use".
        EXPECT_EQ(lab->Measured().Import(WOBBLIX_MEASURED_SAMPLE), nullptr);
        const std::string k = Form1->SpringEdt->Text();
        window->UseInMainWindow();
        EXPECT_EQ(Form1->SpringEdt->Text(), k);
        EXPECT_TRUE(Fake().TextRequests.empty());
        // One message for two refusals: its text belongs to the main window's fields, so the
        // refused import stays silent. A failed ASSERT leaves only this function, and `checked`
        // then stays false.
        ASSERT_EQ(Fake().Dialogs.size(), 1u);
        EXPECT_EQ(Fake().Dialogs[0].Text, "The main window's fields cannot be changed during a run");
        checked = true;
        Form1->StopBtnClick(Form1->StopBtn);
    });
    Form1->StartBtnClick(Form1->StartBtn);
    // If the run ended before the function was called, none of its checks would have been made;
    // this catches that.
    EXPECT_TRUE(checked);
    EXPECT_EQ(Newest(), window);
    lab->UpdateCommands();
    EXPECT_TRUE(lab->Menu().ImportMeasured->isEnabled());
    EXPECT_TRUE(Button(*window, "use").isEnabled());
}

TEST_F(ImportTest, TheImportWindowIsALabWindowWithItsOwnLetters) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(lab->Windows().InOrder().back(), window);
    // Two controls with the same letter would fall into one entry and make the map smaller.
    // Controls without a letter gather under the empty key.
    std::map<QString, QString> letters;
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() != nullptr)
            letters[QKeySequence::mnemonic(label->text()).toString()] += label->text();
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        letters[QKeySequence::mnemonic(button->text()).toString()] += button->text();
    EXPECT_EQ(letters.size(), 9u); // one letter each, none repeated
    // Taking out the empty key must not change the count; if it does, a label or button has no
    // letter.
    letters.erase(QString());
    EXPECT_EQ(letters.size(), 9u);
    // Ctrl+W closes it, as any lab window.
    TLabWindows::Present(*window);
    // Shortcuts go to the active window, so the window is made active before the keys are sent.
    QApplication::setActiveWindow(window);
    QTest::keySequence(window->focusWidget() != nullptr ? window->focusWidget() : window,
                       QKeySequence(Qt::CTRL | Qt::Key_W));
    EXPECT_FALSE(window->isVisible());
}

// The window's values (how the file was read, the rows, the fit's state) are read to a screen
// reader with their text, and told to it as they change.
TEST_F(ImportTest, TheImportWindowsValuesAreSpokenWithTheirText) {
    TImportWindow* window = Import(WOBBLIX_MEASURED_SAMPLE);
    ASSERT_NE(window, nullptr);
    Press(Button(*window, "fit"));
    for (const char* name : {"format", "rows", "fitStatus"}) {
        SCOPED_TRACE(name);
        // The search goes by type as well as name, so a plain QLabel of the same name gives null
        // and fails the next check.
        const auto* label = window->findChild<TTextLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->text().isEmpty());
        EXPECT_TRUE(label->SpokenName().contains(label->text())) << label->SpokenName().toStdString();
    }
}

TEST(BackgroundWork, TheWorksErrorIsRaisedOnTheCallersThread) {
    // RunInBackground has to carry the exception over to the caller, because one that escapes a
    // std::thread's function ends the whole program.
    EXPECT_THROW(
        RunInBackground(nullptr, "work", [](const TBackgroundControl&) { throw EMeasuredData("bad"); }),
        EMeasuredData);
}

TEST(BackgroundWork, CancelInTheProgressBoxReachesTheWork) {
    bool cancelSeen = false;
    // The box's Cancel, pressed from the event loop while the work waits for it (bounded).
    QTimer::singleShot(0, [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QStringLiteral("progress"))
                if (auto* cancel = widget->findChild<QPushButton*>())
                    cancel->click();
    });
    EXPECT_THROW(RunInBackground(nullptr, "work",
                                 [&](const TBackgroundControl& control) {
                                     // The work has to look at the flag itself, since nothing
                                     // breaks it off from outside. The limit of 10000 waits of at
                                     // least 1 ms, 10 s or more in all, keeps a lost Cancel from
                                     // hanging the test.
                                     for (int i = 0; i < 10000 && !control.cancel; ++i)
                                         std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                     cancelSeen = control.cancel;
                                     // Throws only when the flag was seen. If the waits run out
                                     // instead, the work ends normally and both expectations fail.
                                     if (cancelSeen)
                                         throw EMeasuredCancelled();
                                 }),
                 EMeasuredCancelled);
    EXPECT_TRUE(cancelSeen);
}

} // namespace
