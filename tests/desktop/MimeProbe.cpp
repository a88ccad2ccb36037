// Prints the MIME type and its icon name that the desktop's database gives a file name, as
// "type icon": what a file manager on Qt would show for it.

#include <QCoreApplication>
#include <QMimeDatabase>
#include <QMimeType>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: mime_probe FILE-NAME\n");
        return 2;
    }
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QString::fromLocal8Bit(argv[1]), QMimeDatabase::MatchExtension);
    std::printf("%s %s\n", qPrintable(type.name()), qPrintable(type.iconName()));
    return 0;
}
