#pragma once
// The administrator check: tells that a user named as administrator is not one
// and, when the administrator named in zt.ini is the culprit, offers to remove
// that entry from the configuration file.

#include <QByteArray>
#include <QFile>
#include <QString>

class QWidget;

namespace zt {

// Removes the "admin=<login>:..." entry and the first "admin_login=" entry of a
// configuration file, editing it as bytes. After construction the file is open
// exactly when there is something to remove.
class AdminEntryRemover : public QFile {
    Q_OBJECT
public:
    AdminEntryRemover(const QString &path, const QString &login);
    ~AdminEntryRemover() override;

    // Writes the changed content back and closes the file; false (after a message
    // box) when that fails, the old file then stays as it was.
    bool removeEntries(QWidget *parent);

    bool removesLoginName() const { return withLoginName; }
    const QByteArray &newContent() const { return text; }
    int firstChangedByte() const { return cutPos; }

    // Files larger than this are never changed.
    static constexpr qint64 maxFileSize = 10000000;

private:
    QByteArray text;
    qint32 cutPos = 0;
    bool withLoginName = false;
};

// The help page on starting the program as administrator (here: as root).
QString runAsAdministratorHelpUrl();

// Reports that the user is not an administrator (displayName, else login, names
// the user). When zt.ini names this login as its administrator, says so and, in
// an elevated process, offers to remove the entries; otherwise points to the help
// page on starting the program as administrator.
void reportNotAdministrator(QWidget *parent, const QString &login, const QString &displayName);

} // namespace zt
