#include "FuzzToolkit.h"

#include "vcl/Forms.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

void StartToolkit() {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The toolkit's own warnings (fonts, platform) would drown the fuzzer's report.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(message));
            std::abort();
        }
    });
    Application->Initialize();
}
