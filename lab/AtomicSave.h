#pragma once
// Writing a file the user chose, atomically: the content goes to a new file beside the old one,
// which replaces it only once everything is written. On failure one error box names the file and
// the reason, and any file already there stays as it was.

#include <functional>
#include <string>

class QIODevice;

// `failure` opens the error message ("The results could not be saved to"); `write` returns false
// when a write failed.
bool AtomicSave(const std::string& path, const std::string& failure,
                const std::function<bool(QIODevice&)>& write);
