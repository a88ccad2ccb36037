#pragma once
// File > Open Recent: the last setups opened or saved, newest first, kept in one settings file
// between sessions. It is the only thing the program keeps, and the main window never reads it.

#include <string>
#include <vector>

class TRecentSetups {
public:
    static constexpr int Limit = 8;

    // The settings file; tests pass one in a folder of their own.
    explicit TRecentSetups(std::string settingsFile);
    // Where the program keeps it: <configuration folder>/wobblix/wobblix.conf.
    static std::string DefaultSettingsFile();

    std::vector<std::string> Files() const;
    void Add(const std::string& path); // to the front, once
    void Remove(const std::string& path);

private:
    void Store(const std::vector<std::string>& files);

    std::string settingsFile_;
};
