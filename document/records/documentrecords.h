#pragma once
// Value records of the documents row, of a user and of a chapter, as they pass
// between the document store and the rest of the program.

#include <QString>
#include <QStringList>

namespace zt {

// The one row of the documents table: the title's properties.
struct DocumentRecord {
    int id = -1;
    QString name;
    QString desc;
    bool dblPg = false;     // pages are double-page spreads
    int width = 800;        // page width of pages without their own
    int height = 600;
    bool txt2img = false;   // text items are shown by their preview pictures
    int startPage = 1;      // printed number of the first page
    QString createdBy;
    QString styles;         // style sheet of the title
    QString assocZtFile;    // linked document files, separated by ":"
    QString createdOn;
    QString updatedOn;
    QString bgcol1;         // background colour text

    DocumentRecord() = default;
    DocumentRecord(int id, const QString &name, const QString &desc, int width, int height,
                   bool dblPg, bool txt2img, int startPage, const QString &createdBy,
                   const QString &styles, const QString &assocZtFile, const QString &createdOn,
                   const QString &updatedOn, const QString &bgcol1);

    // An update time that sorts before the creation time (text comparison) is
    // dropped: it becomes the null text.
    void dropEarlyUpdateTime();
};

// A user: a row of the document's users, an account of the sign-in dialogs, and
// the signed-in user (a login "anonymous" in any case means nobody).
struct UserRecord {
    QString login;
    QString passwd;          // lower-case hexadecimal MD5 of the password
    QString role;            // "student", "teacher" or "admin"
    bool share = false;
    bool noPassword = false; // made by an external sign-in, no password of its own
    int id = -1;
    QString login2;

    UserRecord() = default;
    UserRecord(const QString &login, const QString &login2, const QString &passwd, int id,
               const QString &role, bool share);

    // Makes the record the built-in anonymous user: "Anonymous", the digest of the
    // empty password, role "student".
    static void defaultUser(UserRecord &user);

    // A real user (not empty, not anonymous) who is not an administrator.
    bool canShare() const;

    // The seven texts that carry the record between processes: login, passwd, role,
    // share ("1" or null), noPassword ("1" or null), id, login2.
    QStringList toStringList() const;
    // Reads that list back; any other list gives the empty default record.
    void fromStringList(const QStringList &list);
};

// The signed-in user that the main window holds is a user record too.
using LoginSession = UserRecord;

// The created_by value of new rows written for a login: empty for anonymous.
QString ownerOfLogin(const QString &login);

// A row of the chapter tree; the chapter id is the key it is kept under.
struct ChapterRecord {
    int parentId = -1;
    int pageId = -1;         // start page
    QString desc;            // title
    bool showInPanel = false;
    bool rightPart = false;  // the chapter starts on the right half of its start page

    ChapterRecord() = default;
    ChapterRecord(int parentId, int pageId, const QString &desc, bool showInPanel, bool rightPart);
};

} // namespace zt
