#pragma once
// What the save tests look at in a folder: every entry, hidden ones too, with its kind, its
// permission bits and its content or link text, so that "nothing changed" is checked byte for byte
// and a temporary file left behind shows.

#include <map>
#include <string>

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// Entry name -> its kind, permission bits and content ("file 0644 <bytes>", "link -> x", "fifo").
using TFolderState = std::map<std::string, std::string>;
TFolderState FolderState(const std::string& folder);
// The names of a folder's entries, hidden ones too, in order.
std::string EntryNames(const TFolderState& state);
