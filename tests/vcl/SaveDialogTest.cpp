// The desktop's file dialog for a save: a name typed without an ending gets the chosen filter's
// (the dialog adds it before it asks about replacing a file), a name with one keeps it, and a
// filter of all files adds none. The filters are the lab's own save dialogs'.

#include "vcl/Services.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QFileDialog* ShownFileDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = qobject_cast<QFileDialog*>(widget); dialog != nullptr && dialog->isVisible())
            return dialog;
    return nullptr;
}

TEST(Services, ASaveDialogGivesATypedNameTheChosenFiltersEnding) {
    SetServices(nullptr);
    const char* const results = "CSV files (*.csv);;All files (*)";
    const char* const graph = "PNG image (*.png);;SVG drawing (*.svg)";
    const char* const setups = "Wobblix setups (*.wobblix);;All files (*)";
    struct Case {
        const char* filter;
        int chosen; // the filter's index in the list
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {results, 0, "typed-results", "typed-results.csv"},
        {results, 0, "typed-results.csv", "typed-results.csv"},
        {results, 0, "typed.data", "typed.data"},
        {results, 1, "typed-results", "typed-results"},
        {graph, 0, "graph", "graph.png"},
        {graph, 1, "graph", "graph.svg"},
        {graph, 1, "graph.png", "graph.png"},
        {setups, 0, "setup", "setup.wobblix"},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " #" + std::to_string(c.chosen) + ": " + c.typed);
        bool found = false;
        QTimer::singleShot(0, [&] {
            QFileDialog* dialog = ShownFileDialog();
            ASSERT_NE(dialog, nullptr);
            found = true;
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(types, nullptr);
            ASSERT_NE(name, nullptr);
            types->setCurrentIndex(c.chosen);
            emit types->activated(c.chosen); // as a choice of the user's
            emit types->textActivated(types->itemText(c.chosen));
            name->setText(QString::fromUtf8(c.typed));
            QMetaObject::invokeMethod(dialog, "accept"); // as the Save button does
        });
        const std::string chosen = ChooseSaveFile(
            TSaveRequest{"Save", dir.filePath(QStringLiteral("suggested")).toStdString(), c.filter});
        EXPECT_TRUE(found);
        EXPECT_EQ(chosen, dir.filePath(QString::fromUtf8(c.written)).toStdString());
    }
}

} // namespace
