/*
 * Checks setting values for line breaks and writes them in one go. Message boxes tell the user
 * what was refused or what failed, and the texts of those notices are built here.
 */
#include "settingsnotice.h"
#include "messagebox.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

bool refusedLineBreak(const QList<SettingInput>& inputs, QWidget* parent)
{
    // Only the first value that breaks a line is told.
    for (const SettingInput& input : inputs) {
        if (IniFile::breaksLines(input.entry.value)) {
            MessageBox::show(parent, input.caption + QStringLiteral("不能包含换行符。"), MessageBox::NoticeTitle);
            return true;
        }
    }
    return false;
}

bool saveSettingsOrTell(const IniFile& file, const QList<SettingInput>& inputs, QWidget* parent)
{
    if (refusedLineBreak(inputs, parent))
        return false;
    // The entries keep the order of the inputs.
    QList<IniFile::Entry> entries;
    for (const SettingInput& input : inputs)
        entries << input.entry;
    QString reason;
    if (file.write(entries, &reason))
        return true;
    MessageBox::show(parent, settingsNotSaved(file.path(), reason), MessageBox::NoticeTitle, QMessageBox::Warning);
    return false;
}

QString settingsNotSaved(const QString& path, const QString& reason)
{
    return QStringLiteral("设置未能保存：") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason;
}

QString settingsUnreadable(const QString& path, const QString& reason)
{
    return QStringLiteral("设置文件无法读取：") + QDir::toNativeSeparators(path) + QLatin1Char('\n') + reason
           + QStringLiteral("\n本次使用默认设置，这个文件不会被改写。");
}

void tellUnreadableSettings()
{
    IniFile::setUnreadableNotice([](const QString& path, const QString& reason) {
        // Posted to the event loop, with the text built at once, so no box opens during the read.
        QTimer::singleShot(0, QCoreApplication::instance(), [text = settingsUnreadable(path, reason)] {
            MessageBox::show(nullptr, text, MessageBox::NoticeTitle, QMessageBox::Warning);
        });
    });
}
