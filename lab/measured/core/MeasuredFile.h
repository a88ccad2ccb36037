#pragma once
// A file of measured data read whole into memory, refused before reading when it is larger than
// the limit (and read no further than the limit when its size is not known beforehand, as for a
// pipe).

#include <string>

// Raises EMeasuredData with the user's message when the file cannot be opened or read, or is
// larger than 64 MiB.
std::string ReadMeasuredFile(const std::string& path);
