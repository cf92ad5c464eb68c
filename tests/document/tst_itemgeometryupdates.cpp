// Rectangle, size and source writes of items: another user's item and a
// missing row are left alone and reported as not written, without a message
// for the missing row.

#include "support/recordinghost.h"
#include "support/testenv.h"

#include "scrivofilefixture.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"

#include <QMessageBox>
#include <QSqlQuery>
#include <memory>

using scrivofilefixture::documentValue;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::RecordingHost;
using zt::test::TestEnv;

namespace {

int insertRow(int pageId, const QString &owner)
{
    QSqlQuery q;
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, created_by) "
                             "values(:pg, 'image', 10, 20, 300, 50, 112, 'images/a.png', :owner)"));
    q.bindValue(QStringLiteral(":pg"), pageId);
    q.bindValue(QStringLiteral(":owner"), owner);
    return q.exec() ? q.lastInsertId().toInt() : -1;
}

bool write(ScrivoFile &doc, const QString &op, int id)
{
    if (op == QLatin1String("setItemGeometry"))
        return doc.setItemGeometry(id, 1, 2, 3, 4);
    if (op == QLatin1String("setItemSize"))
        return doc.setItemSize(id, 3, 4);
    QString source = QStringLiteral("images\\b.png");
    return doc.setItemSource(id, true, source);
}

QString rowText(int id)
{
    return documentValue(QStringLiteral("select left || ' ' || top || ' ' || width || ' ' || height || ' ' || src "
                                        "|| ' ' || coalesce(home, 0) from items where id = %1")
                             .arg(id))
        .toString();
}

} // namespace

class TestItemGeometryUpdates : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> m_doc;
    std::unique_ptr<RecordingHost> m_host;
    int m_page = -1;

private slots:
    void init()
    {
        m_doc = scrivofilefixture::openAsTeacher(QStringLiteral("geometry"), QStringLiteral("g"));
        m_page = m_doc->actPageId();
        m_host.reset(new RecordingHost);
    }

    void cleanup()
    {
        m_host.reset();
        m_doc.reset();
        scrivofilefixture::signOut();
    }

    void untouchedRows_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("rectangle") << "setItemGeometry";
        QTest::newRow("size") << "setItemSize";
        QTest::newRow("source") << "setItemSource";
    }

    void untouchedRows()
    {
        QFETCH(QString, op);
        const int foreign = insertRow(m_page, QStringLiteral("pupil"));
        const QString before = rowText(foreign);
        QVERIFY(m_doc->commit());
        scrivofilefixture::deliverQueued();
        m_doc->pageRecord(m_page)->previewState = 0;
        m_host->calls.clear();

        {
            // No row: false, and no message.
            ModalAnswerer answerer(zt::test::clickButton(QMessageBox::Ok));
            QVERIFY(!write(*m_doc, op, foreign + 10));
            QTest::qWait(50);
            QCOMPARE(answerer.answered() + answerer.unexpected(), 0);
        }
        // Another user's item (the refusal's message is the owner rule's own).
        m_doc->silentOwnerChecks = true;
        QVERIFY(!write(*m_doc, op, foreign));
        QCOMPARE(rowText(foreign), before);
        QCOMPARE(m_doc->unsavedChangeState(), 0);
        QCOMPARE(m_doc->pageRecord(m_page)->previewState, 0);
        scrivofilefixture::deliverQueued();
        QVERIFY(m_host->calls.isEmpty());
    }
};

ZT_TEST_MAIN(TestItemGeometryUpdates)
#include "tst_itemgeometryupdates.moc"
