#include "lab/measured/MeasuredImport.h"

#include "lab/LabWindows.h"
#include "lab/measured/BackgroundWork.h"
#include "lab/measured/ImportWindow.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredFile.h"
#include "vcl/Services.h"

#include <QApplication>

#include <memory>

namespace {

// The columns a file suggests: the first two, with the units their names give.
TMeasuredChoice FirstChoice(const TMeasuredLayout& layout) {
    TMeasuredChoice choice;
    if (layout.columnNames.size() >= 2) {
        choice.timeUnit = TimeUnitOfName(layout.columnNames[0]);
        choice.lengthUnit = LengthUnitOfName(layout.columnNames[1]);
    }
    return choice;
}

} // namespace

TMeasuredImport::TMeasuredImport(TLabWindows& windows, const TModelFields& fields)
    : windows_(windows), fields_(fields) {}

bool TMeasuredImport::Usable() const {
    return ModelFieldsUsable(fields_);
}

void TMeasuredImport::Import() {
    if (!Usable())
        return;
    const std::string path = ChooseOpenFile(
        TOpenRequest{"Import Measured Data", "Measured data (*.csv *.tsv *.txt);;All files (*)"});
    if (!path.empty())
        Import(path);
}

TImportWindow* TMeasuredImport::Import(const std::string& path) {
    if (!Usable())
        return nullptr;
    TImportedFile file;
    file.path = path;
    try {
        RunInBackground(QApplication::activeWindow(), QStringLiteral("Reading the measured data…"),
                        [&](const TBackgroundControl& control) {
                            auto text = std::make_shared<std::string>(ReadMeasuredFile(path));
                            control.progress(0.1);
                            file.layout = InspectMeasured(*text);
                            file.choice = FirstChoice(file.layout);
                            file.series =
                                ReadMeasuredSeries(*text, file.layout, file.choice,
                                                   TReadControl{&control.cancel, [&control](double share) {
                                                                    control.progress(0.1 + 0.9 * share);
                                                                }});
                            file.text = std::move(text);
                        });
    } catch (const EMeasuredCancelled&) {
        return nullptr;
    }
    auto window = std::make_unique<TImportWindow>(std::move(file), fields_);
    TImportWindow* shown = window.get();
    windows_.Adopt(std::move(window));
    opened_.push_back(shown);
    TLabWindows::Present(*shown);
    return shown;
}

void TMeasuredImport::UpdateCommands() {
    for (TImportWindow* window : opened_)
        window->UpdateCommands();
}
