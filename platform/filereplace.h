#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// Puts new bytes in a file's place in one step: written beside it under a
// temporary name, synced, then renamed over it, so a reader finds the old
// file or the new one, whole. A failure leaves the old file as it was and
// says why in the program's words, the system's text after them.
namespace FileReplace {
// injectedError: an errno a test makes it fail with, where the system gives
// it: one about rights as the temporary file is made, any other as it is
// written (a full disk).
std::optional<QString> replace(const QString& path, const QByteArray& bytes, int injectedError = 0);
// Why no new file can be written in the folder (made as needed), or nothing.
std::optional<QString> folderRefusal(const QString& folder, int injectedError = 0);
}
