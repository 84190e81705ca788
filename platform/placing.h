#pragma once
#include <QString>
#include <optional>

// Files and folders made where no link leads elsewhere, so nothing written
// lands outside the folder meant for it: a link on the way to a name refuses
// it, and a link under a file's own name is replaced by the file (the link
// goes, never what it names), as a file of that name would be.
namespace Placing {
struct Refusal {
    bool throughLink = false; // a link stands on the way
    QString text;             // why, in the program's words, naming the place
};

// Why the folder (asFolder) or file relative below base cannot be made
// without going through a link or over something else of that name (a
// folder where the file goes, a file where a folder goes), or nothing. It
// only looks; nothing is made.
std::optional<Refusal> blocked(const QString& base, const QString& relative, bool asFolder);

// Makes the folder relative below base and each one missing above it, never
// through a link; why it could not, or nothing.
std::optional<Refusal> makeFolders(const QString& base, const QString& relative);

// Removes what stands under path, a file or a link (the link, never what it
// names), and creates an empty file there exclusively, never following a
// link. A folder under that name stays and refuses it. Gives the open
// descriptor, or why not.
struct Fresh {
    int descriptor = -1;
    std::optional<Refusal> refusal;
};
Fresh freshFile(const QString& path);
}
