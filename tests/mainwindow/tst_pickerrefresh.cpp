// Open item pickers follow the window's item changes: when the document
// reports a new source or preview of an item, the rows that show it (its own
// row and the groups that hold it) get their pictures drawn again, and other
// rows keep theirs.

#include "config/prefs.h"
#include "dialogs/imagemap/picker/imagemapdialog2dialog.h"
#include "dialogs/imagemap/picker/imagemapdialog2row.h"
#include "dialogs/imagemap/picker/imagemapdialog2sidpixmap.h"
#include "document/documenthost.h"
#include "document/records/documentrecords.h"
#include "document/regions/imagemapregion.h"
#include "document/scrivofile.h"
#include "mainwindow/setup/startvalues.h"
#include "platform/elevation.h"
#include "support/testenv.h"
#include "support/testwindow.h"

#include <QDir>
#include <QImage>
#include <QMainWindow>
#include <QSqlQuery>
#include <QTest>
#include <memory>

using namespace zt;
using zt::test::TestEnv;

// Builds a document file with three image items on one page, the third of them in a group, then
// opens it in a window and makes a picker over it. The test takes the cache keys of the picker's
// row pictures and compares them before and after each of two notifications sent through the
// document host. A changed key at an index means that row was drawn again, an equal key that it
// was left alone. The picker is destroyed before the window.
class TestPickerRefresh : public QObject {
    Q_OBJECT

private slots:
    void itemChangesRedrawTheirRows()
    {
        setElevationOverrideForTest(0);
        resetStartValuesForTest();
        TestEnv::clearSettings();
        prefs().load();
        auto window = zt::test::makeWindow();
        window->resize(1000, 700);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        const QString folder = TestEnv::freshDir(QStringLiteral("refresh"));
        QString path = folder + QStringLiteral("/refresh.zt");
        QDir(folder).mkpath(QStringLiteral("images"));
        for (const char *name : {"a", "b", "c"}) {
            QImage picture(60, 40, QImage::Format_RGB32);
            picture.fill(Qt::red);
            QVERIFY(picture.save(folder + QStringLiteral("/images/%1.png").arg(QLatin1String(name))));
        }
        // Kept outside the block below, because the row ids are still needed after the document
        // object that created them is gone.
        int ids[3] = {0, 0, 0};
        {
            DocumentRecord record;
            record.name = QStringLiteral("Obnova");
            // The block ends this object's life before the window opens the same path. The query
            // is declared after it and so is destroyed first, while the connection still exists.
            ScrivoFile document(path, record);
            QSqlQuery q(document.connection());
            QVERIFY(q.exec(QStringLiteral("insert into item_groups(layer) values(65)")));
            // Read before the query is prepared again, since lastInsertId() tells only about the
            // last statement run.
            const int group = q.lastInsertId().toInt();
            for (int i = 0; i < 3; ++i) {
                q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, "
                                         "group_id) values(?, 'image', ?, 10, 60, 40, 65, ?, ?)"));
                q.addBindValue(document.pageIdByOrd(1));
                // Lefts are 10, 90 and 170; with a width of 60 the items stay 20 apart and never
                // overlap.
                q.addBindValue(10 + 80 * i);
                q.addBindValue(QStringLiteral("images/%1.png").arg(QChar('a' + i)));
                // Only the third item gets the group's id; the other two store -1.
                q.addBindValue(i == 2 ? group : -1);
                QVERIFY(q.exec());
                ids[i] = q.lastInsertId().toInt();
            }
            document.commit();
        }
        zt::OpenFileOptions options;
        options.page = 1;
        options.pageMode = zt::OpenAtPageOrd;
        QVERIFY(zt::test::openFile(window.get(), path, options));

        QList<RegionAction> targets;
        auto picker = std::make_unique<ImageMapDialog2Dialog>(&targets, QList<QList<RegionAction>>(), 0, false, false,
                                                              false, -1);
        QStringList types;
        for (const ImageMapDialog2Row *row : picker->rows())
            types << row->type;
        // Fixes the order the index checks below rely on: 0 to 2 are the items a, b and c, and 3
        // is the group.
        QCOMPARE(types, (QStringList{"image", "image", "image", "group"}));
        // A copy of a QPixmap keeps its cacheKey(), while a newly drawn one gets another, even
        // when both look the same.
        const auto keys = [&picker] {
            QList<qint64> list;
            for (const QPixmap &pixmap : picker->delegate(3)->pixmaps)
                list << pixmap.cacheKey();
            return list;
        };
        const QList<qint64> before = keys();
        QCOMPARE(before.size(), 4);
        QVERIFY(!picker->delegate(3)->pixmaps.at(0).isNull());

        // The path is the one the item already has, so the picture looks unchanged and only the
        // key can show the redraw.
        documentHost()->itemSourceChanged(ids[0], false, QStringLiteral("images/a.png"), QString());
        QList<qint64> after = keys();
        QVERIFY(after.at(0) != before.at(0));
        QCOMPARE(after.at(1), before.at(1));
        QCOMPARE(after.at(2), before.at(2));
        QCOMPARE(after.at(3), before.at(3));

        // A member of the group: its own row and the group's.
        documentHost()->itemPreviewChanged(ids[2], false, QString());
        const QList<qint64> last = keys();
        // Row 0 is compared with the second snapshot, as the first notification already changed
        // its key.
        QCOMPARE(last.at(0), after.at(0));
        QCOMPARE(last.at(1), before.at(1));
        QVERIFY(last.at(2) != before.at(2));
        QVERIFY(last.at(3) != before.at(3));

        picker.reset();
        window.reset();
    }
};

ZT_TEST_MAIN(TestPickerRefresh)
#include "tst_pickerrefresh.moc"
