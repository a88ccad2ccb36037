/*
 * Keeps a list of paths in an INI file, newest first. The object holds only the file's name: Add
 * and Remove read the list through Files, change it and write it back whole through Store.
 */
#include "lab/setup/RecentSetups.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

#include <algorithm>

namespace {

const QString RecentKey = QStringLiteral("setups/recent");

} // namespace

TRecentSetups::TRecentSetups(std::string settingsFile) : settingsFile_(std::move(settingsFile)) {}

std::string TRecentSetups::DefaultSettingsFile() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(QStringLiteral("wobblix/wobblix.conf")).toStdString();
}

std::vector<std::string> TRecentSetups::Files() const {
    const QSettings settings(QString::fromStdString(settingsFile_), QSettings::IniFormat);
    std::vector<std::string> files;
    for (const QString& file : settings.value(RecentKey).toStringList()) {
        // The limit holds on reading too: of 12 stored paths the first 8 that are not empty are
        // returned.
        if (!file.isEmpty() && static_cast<int>(files.size()) < Limit)
            files.push_back(file.toStdString());
    }
    return files;
}

void TRecentSetups::Add(const std::string& path) {
    // Duplicates are found by comparing text, so a relative path is made absolute first.
    const std::string absolute = QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString();
    std::vector<std::string> files = Files();
    files.erase(std::remove(files.begin(), files.end(), absolute), files.end());
    files.insert(files.begin(), absolute);
    // Eight entries and a new path make nine, and the oldest goes; a path already listed was
    // erased above, so the count stays.
    if (static_cast<int>(files.size()) > Limit)
        files.resize(Limit);
    Store(files);
}

// Compares the text as given, so pass a path as Files returned it.
void TRecentSetups::Remove(const std::string& path) {
    std::vector<std::string> files = Files();
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
    Store(files);
}

void TRecentSetups::Store(const std::vector<std::string>& files) {
    QStringList list;
    for (const std::string& file : files)
        list << QString::fromStdString(file);
    QSettings settings(QString::fromStdString(settingsFile_), QSettings::IniFormat);
    settings.setValue(RecentKey, list);
    settings.sync();
}
