/*
 * Imports measured files, opens a window for each and keeps one of them drawn in the graph window.
 * Import reads the file in the background and then connects the new window's signals, which lead
 * through Draw and Redraw to a single overlay. drawn_ is the window on the graph: showing a window
 * makes it the drawn one, and closing that one passes the place to the newest still visible.
 */
#include "lab/measured/MeasuredImport.h"

#include "lab/GraphWindow.h"
#include "lab/LabWindows.h"
#include "lab/measured/BackgroundWork.h"
#include "lab/measured/ImportWindow.h"
#include "lab/measured/MeasuredOverlay.h"
#include "lab/measured/core/MeasuredErrors.h"
#include "lab/measured/core/MeasuredFile.h"
#include "vcl/Services.h"

#include <QApplication>
#include <QFileInfo>

#include <memory>

namespace {

// The columns a file suggests: the first two, with the units their names give.
TMeasuredChoice FirstChoice(const TMeasuredLayout& layout) {
    TMeasuredChoice choice;
    // With fewer than two columns there is no pair to take units from, so the default choice
    // stands.
    if (layout.columnNames.size() >= 2) {
        choice.timeUnit = TimeUnitOfName(layout.columnNames[0]);
        choice.lengthUnit = LengthUnitOfName(layout.columnNames[1]);
    }
    return choice;
}

} // namespace

// context_ is the receiver of the connections made in Import; destroying it cuts them, so their
// lambdas cannot run on a destroyed object.
TMeasuredImport::TMeasuredImport(TLabWindows& windows, const TSetupControls& window)
    : windows_(windows), window_(window), context_(std::make_unique<QObject>()) {}

TMeasuredImport::~TMeasuredImport() = default;

bool TMeasuredImport::Usable() const {
    return SetupControlsUsable(window_);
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
                            // Loading the file counts as the first tenth, so half the rows read
                            // gives 0.1 + 0.9 × 0.5 = 0.55.
                            file.series =
                                ReadMeasuredSeries(*text, file.layout, file.choice,
                                                   TReadControl{&control.cancel, [&control](double share) {
                                                                    control.progress(0.1 + 0.9 * share);
                                                                }});
                            // Moved last, since the steps above still read through `text`.
                            file.text = std::move(text);
                        });
    } catch (const EMeasuredCancelled&) {
        return nullptr;
    }
    auto window = std::make_unique<TImportWindow>(std::move(file), window_);
    // Taken before ownership passes to Adopt, which leaves `window` empty.
    TImportWindow* shown = window.get();
    windows_.Adopt(std::move(window));
    opened_.push_back(shown);
    QObject::connect(shown, &TImportWindow::Changed, context_.get(), [this, shown] {
        if (shown == drawn_)
            Redraw();
    });
    QObject::connect(shown, &TLabWindow::Shown, context_.get(), [this, shown](bool visible) {
        if (visible)
            Draw(shown);
        else if (shown == drawn_ && !shown->isVisible()) // closed, not minimized
            Draw(NewestShown());
    });
    TLabWindows::Present(*shown);
    // Returns at once if presenting the window has already drawn it.
    Draw(shown);
    return shown;
}

// Newest by order of import, not by last use; null when no window is visible.
TImportWindow* TMeasuredImport::NewestShown() const {
    for (auto window = opened_.rbegin(); window != opened_.rend(); ++window)
        if ((*window)->isVisible())
            return *window;
    return nullptr;
}

void TMeasuredImport::Draw(TImportWindow* window) {
    // A window already drawn needs nothing here, as its later changes arrive through Changed.
    if (window == drawn_ && (window == nullptr || overlay_ != nullptr))
        return;
    drawn_ = window;
    Redraw();
}

void TMeasuredImport::Redraw() {
    if (drawn_ == nullptr) {
        if (overlay_ != nullptr)
            overlay_->Clear();
        return;
    }
    if (overlay_ == nullptr)
        overlay_ = std::make_unique<TMeasuredOverlay>(windows_.Graph());
    const TImportedFile& file = drawn_->File();
    // Null without a fit; one that failed is still passed on.
    const TFitResult* fit = drawn_->Fit() ? &*drawn_->Fit() : nullptr;
    overlay_->Show(file.series, fit, drawn_->StartTime(),
                   QFileInfo(QString::fromStdString(file.path)).fileName());
}

void TMeasuredImport::UpdateCommands() {
    for (TImportWindow* window : opened_)
        window->UpdateCommands();
}
