/*
 * Supplies the settings and names used by the network backup. It reads the server's four values at
 * once from the per-user "database" settings, builds the remote path from the USB serial, names
 * the two transfer files in the backup folder, and zips the database. packDatabase deletes any old
 * archive first.
 */
#include "networkbackup.h"
#include "appstate.h"
#include "backupfiles.h"
#include "inifile.h"
#include "usbserial.h"
#include "zipfile.h"

#include <QFile>
#include <cerrno>

NetworkBackup::Server NetworkBackup::server()
{
    const IniFile::Values stored = UserSettings::getAll(QStringLiteral("database"));
    const QString section = QStringLiteral("server");
    // The values are taken in the order of Server's fields: http, ftp, user, password.
    return {stored.value(section, QStringLiteral("http")), stored.value(section, QStringLiteral("ftp")),
            stored.value(section, QStringLiteral("user")), stored.value(section, QStringLiteral("password"))};
}

QString NetworkBackup::remotePath(const QString& serial)
{
    return QStringLiteral("VIViza/") + serial + QStringLiteral("/update.dat");
}

QString NetworkBackup::serial() { return UsbSerial::GetUsbSN(appState().appPath); }

QString NetworkBackup::downloadFile() { return BackupFiles::folder() + QStringLiteral("/down.Vdat"); }
QString NetworkBackup::uploadFile() { return BackupFiles::folder() + QStringLiteral("/up.Vdat"); }

DbStatus NetworkBackup::packDatabase(const QString& databaseFile, const QString& archive)
{
    QFile stale(archive);
    // If the old archive cannot be removed, QFile's error code and text are returned and nothing
    // is packed.
    if (stale.exists() && !stale.remove())
        return DbError{int(stale.error()), stale.errorString()};
    QString error;
    // A zip failure carries only text, so it is reported under EIO.
    if (!ZipFile::pack(archive, {{QByteArrayLiteral("db_kcgl.mdb"), databaseFile}}, &error))
        return DbError{EIO, error};
    return {};
}
