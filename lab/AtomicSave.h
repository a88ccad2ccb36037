#pragma once
// Writing a file the user chose, atomically: the content goes to a new file beside the old one,
// which replaces it only once everything is written and flushed to the disk. On failure one error
// box names the file and the reason, and any file already there stays as it was. Only a regular
// file (or one a symbolic link leads to) is replaced; a pipe, a device or a folder is refused.
//
// Tables stream through it; images and drawings are encoded into memory first, since their
// encoders do not tell a short write from a full one.

#include <functional>
#include <string>
#include <string_view>

class QIODevice;

// Hands on one piece of the content; false once a write failed (and the save with it).
using TWriteBytes = std::function<bool(std::string_view)>;

// `failure` opens the error message ("The results could not be saved to"). `write` hands the
// content to the function it gets, piece by piece; it returns false when it could not go on.
bool AtomicSave(const std::string& path, const std::string& failure,
                const std::function<bool(const TWriteBytes&)>& write);
// The whole content at once, made beforehand.
bool AtomicSave(const std::string& path, const std::string& failure, std::string_view content);
// For the toolkit's writers: the device passes every write on and fails once one failed, and a
// failed write fails the save whatever `write` returns.
bool AtomicSave(const std::string& path, const std::string& failure,
                const std::function<bool(QIODevice&)>& write);

// The error box of a save: `failure` "path": `reason`.
void ReportSaveFailure(const std::string& path, const std::string& failure, const std::string& reason);
