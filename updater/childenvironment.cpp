#include "updater/childenvironment.h"

#include <QFile>

#include <cstdio>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zt {

QByteArray passedCaFileVariable(const QByteArray &value, uid_t owner, QString *refusal)
{
    if (refusal)
        refusal->clear();
    if (value.isEmpty())
        return QByteArray();
    const auto refuse = [refusal](const char *why) {
        if (refusal)
            *refusal = QString::fromLatin1(why);
        return QByteArray();
    };
    // The child runs in the program folder: a relative name would name
    // another file there than the one checked here.
    if (!value.startsWith('/'))
        return refuse("it names no absolute path");
    struct stat st;
    // lstat: the file checked is the file the program will read, not what a
    // link points to now.
    if (lstat(value.constData(), &st) != 0)
        return refuse("the file it names does not exist");
    if (!S_ISREG(st.st_mode))
        return refuse("it names no regular file");
    if (st.st_uid != owner && st.st_uid != 0)
        return refuse("its file is owned by another user");
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return refuse("its file is writable by its group or by others");
    return QByteArrayLiteral("ZT_EXTRA_CA_FILE=") + value;
}

QList<QByteArray> candidateEnvironment()
{
    QByteArray home = "/";
    if (const passwd *account = getpwuid(geteuid()))
        home = account->pw_dir;
    QList<QByteArray> environment{QByteArrayLiteral("PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"),
                                  QByteArrayLiteral("QT_QPA_PLATFORM=offscreen"), "HOME=" + home};
    QString refusal;
    const QByteArray caFile = passedCaFileVariable(qgetenv("ZT_EXTRA_CA_FILE"), geteuid(), &refusal);
    if (!caFile.isEmpty())
        environment << caFile;
    else if (!refusal.isEmpty())
        std::fprintf(stderr, "zt3_updater: ZT_EXTRA_CA_FILE is not passed on: %s\n", qPrintable(refusal));
    return environment;
}

} // namespace zt
