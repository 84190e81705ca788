#pragma once
#include <QString>

// A copy of a book in a folder of its own beside the shop, made the AppPath
// while it lives, for a long work that changes the books (an initialisation,
// a purge, a restore, an upgrade): each run starts from the same book.
class ShopCopy {
public:
    ShopCopy(const QString& book, const QString& folder);
    ~ShopCopy();
    ShopCopy(const ShopCopy&) = delete;
    ShopCopy& operator=(const ShopCopy&) = delete;

    bool isValid() const { return m_valid; }
    QString databasePath() const;
    QString journalPath() const { return databasePath() + QStringLiteral("-journal"); }

private:
    QString m_folder;
    QString m_appPath;
    bool m_valid = false;
};

// Takes the book at path back to version 0, as a shop's book stood before
// versions: no totals, their triggers or later indexes, the indexes of the
// delivered book's first schema (read from it), user_version 0. False with
// the reason when a statement fails.
bool makeVersionZero(const QString& path, QString* reason);
