#pragma once
// Item rows of a transfer source that must not arrive as they stand: numbers
// beyond the store's 32-bit columns, and files that lead out of the source's
// folder or are no regular files. One table for every transfer's test.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtTest>

#include <limits>
#include <sys/stat.h>

namespace zt::test {

// The rows a hostile-row test runs: the item's type and src, a column set to
// the number afterwards (empty: none; "prev_img" is set to "/etc/passwd"),
// and the reason line of the left-out message (empty: the row arrives with
// the number).
inline void hostileRowTable()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("src");
    QTest::addColumn<QString>("column");
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("reason");
    const QString range = QStringLiteral("číselná hodnota mimo povolený rozsah");
    const QString outside = QStringLiteral("cesta k souboru mimo složku zdrojového dokumentu");
    QTest::newRow("width 2^31") << "rect" << "" << "width" << qint64(2147483648LL) << range;
    QTest::newRow("left INT64_MAX") << "rect" << "" << "left" << std::numeric_limits<qint64>::max() << range;
    QTest::newRow("top below INT_MIN") << "rect" << "" << "top" << qint64(-2147483649LL) << range;
    QTest::newRow("angle 2^32 + 1") << "rect" << "" << "angle" << qint64(4294967297LL) << range;
    QTest::newRow("width INT_MAX fits") << "rect" << "" << "width" << qint64(2147483647) << "";
    QTest::newRow("left INT_MIN fits") << "rect" << "" << "left" << qint64(-2147483647LL - 1) << "";
    QTest::newRow("absolute") << "image" << "/etc/shadow" << "" << qint64(0) << outside;
    QTest::newRow("climbing") << "image" << "../../../../etc/passwd" << "" << qint64(0) << outside;
    QTest::newRow("link that leaves") << "image" << "images/ven.png" << "" << qint64(0) << outside;
    QTest::newRow("preview outside") << "video" << "video/v.mp4" << "prev_img" << qint64(0) << outside;
    QTest::newRow("pipe") << "video" << "video/roura.mp4" << "" << qint64(0)
                          << "soubor není obyčejný soubor (roura, zařízení)";
    QTest::newRow("inside") << "image" << "images/ok.png" << "" << qint64(0) << "";
}

// The files the table's rows name, below the source's media folder: a link
// "images/ven.png" to /etc/passwd, a pipe "video/roura.mp4", and the real files
// "images/ok.png" and "video/v.mp4".
inline bool writeHostileFiles(const QString &folder)
{
    if (!QDir().mkpath(folder + QStringLiteral("/images")) || !QDir().mkpath(folder + QStringLiteral("/video")))
        return false;
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QFile video(folder + QStringLiteral("/video/v.mp4"));
    return QFile::link(QStringLiteral("/etc/passwd"), folder + QStringLiteral("/images/ven.png"))
           && ::mkfifo(QFile::encodeName(folder + QStringLiteral("/video/roura.mp4")).constData(), 0644) == 0
           && picture.save(folder + QStringLiteral("/images/ok.png")) && video.open(QIODevice::WriteOnly)
           && video.write("v") == 1;
}

} // namespace zt::test
