// The rescue of an earlier program version's copy of a title when the title is
// opened: the places that are never checked, the silent deletion of a copy
// without user layers, "Odložit" that leaves everything as it was, and the
// import of a user's item that then removes the copy's folder.

#include "support/testenv.h"

#include "document/scrivofilefixture.h"

#include "dialogs/transfer/datafolderopentitle.h"
#include "document/scrivofile.h"
#include "platform/elevation.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>
#include <QtTest>
#include <memory>

using scrivofilefixture::documentValue;
using scrivofilefixture::OtherConnection;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

class TestDataFolderOpenTitle : public QObject {
    Q_OBJECT

    std::unique_ptr<zt::ScrivoFile> m_doc;
    QString m_dataDocuments;
    QString m_titleName;
    QString m_earlier;

    // The title "<data documents>/<name>/titul.zt" and its earlier copy, in
    // which the statements ran.
    void makeTitle(const QString &name, const QStringList &statements)
    {
        m_titleName = name;
        m_dataDocuments = TestEnv::freshDir(QStringLiteral("rescue-data"));
        const QString folder = m_dataDocuments + QLatin1Char('/') + name;
        QVERIFY(QDir().mkpath(folder));
        zt::test::TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        m_doc.reset(new zt::ScrivoFile(folder + QStringLiteral("/titul.zt"), zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        QVERIFY(scrivofilefixture::documentExec(QStringLiteral("update pages set created_by = 'teacher'")));
        QVERIFY(m_doc->save());
        const QString earlierFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/../documents/") + name;
        QDir(earlierFolder).removeRecursively();
        QVERIFY(QDir().mkpath(earlierFolder));
        m_earlier = earlierFolder + QStringLiteral("/titul.zt");
        QVERIFY(QFile::copy(m_doc->fileName(), m_earlier));
        OtherConnection copy(m_earlier, QStringLiteral("rescue-setup"));
        for (const QString &sql : statements)
            QVERIFY(copy.exec(sql));
    }

    static QString pupilItem()
    {
        return QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, name, created_by, "
                              "created_on) values((select id from pages where ord = 1), 'rect', 1, 2, 3, 4, 112, "
                              "'rescued', 'pupil', '2020-01-01 10:00:00')");
    }

private slots:
    void init() { zt::setElevationOverrideForTest(0); }
    void cleanup()
    {
        zt::setElevationOverrideForTest(-1);
        if (!m_titleName.isEmpty())
            QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/../documents/") + m_titleName)
                .removeRecursively();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    void placesThatAreNeverChecked_data()
    {
        QTest::addColumn<bool>("elevated");
        QTest::addColumn<bool>("deeper");
        QTest::newRow("elevated") << true << false;
        QTest::newRow("deeper than one title folder") << false << true;
    }
    void placesThatAreNeverChecked()
    {
        QFETCH(bool, elevated);
        QFETCH(bool, deeper);
        makeTitle(QStringLiteral("TitulA"), {pupilItem()});
        zt::setElevationOverrideForTest(elevated ? 1 : 0);
        ModalAnswerer answer([](QWidget *modal) { modal->close(); }, 500);
        const QString dataDocuments = deeper ? QFileInfo(m_dataDocuments).absolutePath() : m_dataDocuments;
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), dataDocuments, false));
        QCOMPARE(answer.answered(), 0);
        QVERIFY(QFile::exists(m_earlier));
        // With questions forbidden the existing copy answers false, unless elevated.
        QCOMPARE(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, true), elevated);
    }

    void aCopyWithoutUserLayersGoesSilently()
    {
        makeTitle(QStringLiteral("TitulB"), {QStringLiteral("update documents set created_by = 'teacher'")});
        ModalAnswerer answer([](QWidget *modal) { modal->close(); }, 500);
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
        QCOMPARE(answer.answered(), 0);
        QVERIFY(!QFileInfo::exists(QFileInfo(m_earlier).absolutePath()));
    }

    void postponeThenImport()
    {
        makeTitle(QStringLiteral("TitulC"), {QStringLiteral("update documents set created_by = 'teacher'"),
                                            pupilItem()});
        QString label;
        {
            ModalAnswerer answer([&](QWidget *modal) {
                label = modal->findChild<QLabel *>(QStringLiteral("label_2"))->text();
                modal->findChild<QPushButton *>(QStringLiteral("butCancel"))->click();
            });
            QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Záchrana dat")});
        }
        QVERIFY(label.contains(QStringLiteral("(uživatelské vrstvy: pupil).")));
        QVERIFY(QFile::exists(m_earlier));
        QCOMPARE(documentValue(QStringLiteral("select count(*) from items where name = 'rescued'")).toInt(), 0);

        QStringList shown;
        ModalAnswerer answer([&](QWidget *modal) {
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                shown << box->text();
                box->close();
            } else if (auto *button = modal->findChild<QPushButton *>(QStringLiteral("butImport"))) {
                // After the answer returns, so that the import's own dialogs are answered too.
                QTimer::singleShot(0, button, &QPushButton::click);
            }
        });
        answer.setRepeat(true);
        QVERIFY(zt::checkDataFolderOpenTitle(m_doc->fileName(), m_dataDocuments, false));
        QCOMPARE(shown, QStringList());
        QCOMPARE(documentValue(QStringLiteral("select created_by from items where name = 'rescued'")).toString(),
                 QStringLiteral("pupil"));
        QVERIFY(!m_doc->hasUnsavedChanges());
        QVERIFY(!QFileInfo::exists(QFileInfo(m_earlier).absolutePath()));
        QVERIFY(QFileInfo::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/../documents")));
    }
};

QTEST_MAIN(TestDataFolderOpenTitle)
#include "tst_datafolderopentitle.moc"
