#pragma once
#include <QCoreApplication>
#include <QString>
#include <optional>

// Start at login: the desktop's autostart entry of the program,
// $XDG_CONFIG_HOME/autostart/teskarn.desktop.
namespace Teskarn::mod_AutoRun {
QString entryPath();

// Whether the entry is there and starts the program at that path.
bool isOn(const QString& programPath = QCoreApplication::applicationFilePath());

// On writes the entry for the program at that path, whole or not at all,
// replacing one there; off removes it. The failure's reason in the
// program's words and the entry's path, or nothing.
[[nodiscard]] std::optional<QString> SetAutoRun(bool on, const QString& programPath = QCoreApplication::applicationFilePath());

// The Exec value that starts the program at that path: the path quoted as
// one argument and escaped as a desktop entry's string value.
QString execValue(const QString& programPath);
}
