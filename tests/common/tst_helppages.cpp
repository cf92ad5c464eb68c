// The help the program opens: every page and anchor that an F1 key or a help
// button of the program asks for is in the built collection (zt.qch, as the
// viewer reads it) with text of its own under it. The pages the code names as
// literals are found in the program's sources, so a new help link without its
// page fails here; the preferences dialog builds its anchors per tab.

#include "support/testenv.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextDocumentFragment>

using zt::test::TestEnv;

namespace {

// The help links written in the program's sources: "pages/<file>.html" with an
// optional anchor, and the contents page the help menu opens.
QSet<QString> helppagesLinksInSources()
{
    QSet<QString> links;
    const QString root = qEnvironmentVariable("ZT_SOURCE_DIR");
    static const QRegularExpression literal(QStringLiteral("\"(pages/[a-z0-9_]+\\.html(?:#[a-z0-9_]+)?)\""));
    static const QRegularExpression contents(QStringLiteral("showHelpPage\\(QStringLiteral\\(\"([a-z]+\\.html)\"\\)\\)"));
    for (const char *folder : {"app", "common", "dialogs", "document", "mainwindow", "scene", "scripting",
                               "templates", "games", "assessment", "titles", "update", "net"}) {
        QDirIterator it(root + QLatin1Char('/') + QLatin1String(folder), {QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (const QRegularExpression *pattern : {&literal, &contents}) {
                auto match = pattern->globalMatch(text);
                while (match.hasNext())
                    links.insert(match.next().captured(1));
            }
        }
    }
    return links;
}

// The files of the built collection by name, uncompressed.
QHash<QString, QString> helppagesFiles(const QString &qch, QString *error)
{
    QHash<QString, QString> files;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("helppages"));
        db.setDatabaseName(qch);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            *error = QStringLiteral("cannot open ") + qch;
        } else {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select n.Name, d.Data from FileNameTable n join FileDataTable d on d.Id = n.FileId;"));
            while (q.next())
                files.insert(q.value(0).toString(), QString::fromUtf8(qUncompress(q.value(1).toByteArray())));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("helppages"));
    return files;
}

// The text under the anchor up to the next heading (the whole page without one).
QString helppagesSectionText(const QString &page, const QString &anchor)
{
    int start = 0;
    if (!anchor.isEmpty()) {
        start = page.indexOf(QStringLiteral("id=\"%1\"").arg(anchor));
        if (start < 0)
            return QString();
        start = page.indexOf(QLatin1Char('>'), page.indexOf(QLatin1String("</h"), start));
    } else {
        start = page.indexOf(QLatin1String("<h1"));
    }
    int end = page.indexOf(QLatin1String("<h2"), start + 1);
    if (end < 0)
        end = page.indexOf(QLatin1String("</body>"));
    return QTextDocumentFragment::fromHtml(page.mid(start + 1, end - start - 1)).toPlainText().simplified();
}

} // namespace

class TestHelpPages : public QObject {
    Q_OBJECT

    QHash<QString, QString> files;
    QSet<QString> links;

private slots:
    void initTestCase()
    {
        QString error;
        files = helppagesFiles(qEnvironmentVariable("ZT_STAGE_DIR") + QStringLiteral("/help/zt.qch"), &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(!files.isEmpty());
        links = helppagesLinksInSources();
        // The sources are read at all: a link every build has.
        QVERIFY(links.contains(QStringLiteral("pages/prop.html#itemprop")));
        QVERIFY(links.contains(QStringLiteral("index.html")));
        // The preferences dialog opens one anchor per tab.
        for (const char *anchor : {"tools", "warn", "panels", "net", "other"})
            links.insert(QStringLiteral("pages/pref.html#") + QLatin1String(anchor));
        links.insert(QStringLiteral("pages/pref.html"));
    }

    void everyOpenedPageHasItsText_data()
    {
        QTest::addColumn<QString>("link");
        QStringList sorted = links.values();
        sorted.sort();
        for (const QString &link : sorted)
            QTest::newRow(qPrintable(link)) << link;
    }

    void everyOpenedPageHasItsText()
    {
        QFETCH(QString, link);
        const QString name = link.section(QLatin1Char('#'), 0, 0);
        const QString anchor = link.section(QLatin1Char('#'), 1);
        QVERIFY2(files.contains(name), "the page is not in the collection");
        const QString page = files.value(name);
        const QString text = helppagesSectionText(page, anchor);
        QVERIFY2(!text.isEmpty(), "no such anchor on the page");
        // A sentence or two of its own, not a placeholder.
        QVERIFY2(text.size() >= 80, qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("připravuje")), qPrintable(text));
    }

    void noPlaceholderAnywhere()
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            QVERIFY2(!it.value().contains(QStringLiteral("připravuje")), qPrintable(it.key()));
    }
};

ZT_TEST_MAIN(TestHelpPages)
#include "tst_helppages.moc"
