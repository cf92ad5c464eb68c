// Every page rendered once off-screen: stored previews of the master pages
// (not of sub-pages or video and flash pages) and full-size screenshots of
// every page placed on it, a page with web views rendered once they are done.

#include "common/paths/documentpaths.h"
#include "config/currentlogin.h"
#include "config/prefs.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"
#include "mainwindow/previews/pages/pagerenderdialogs.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <algorithm>
#include <memory>

using zt::ProgressDialogCreatePagePrevs;
using zt::ProgressDialogCreatePageScreens;
using zt::ScrivoFile;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

QList<int> column(const QString &sql)
{
    QList<int> values;
    QSqlQuery q(sql);
    while (q.next())
        values << q.value(0).toInt();
    return values;
}

struct ScreenRun {
    QStringList titles;
    QStringList texts;
    QStringList labels;
    int finalState = -1;
};

// The preview dialog with a record of its steps: whether the step found the
// page waiting for its web views, and the page index after the step.
class PagePrevsProbe : public ProgressDialogCreatePagePrevs {
public:
    PagePrevsProbe() : ProgressDialogCreatePagePrevs(nullptr) {}
    QList<QPair<bool, int>> steps;

protected:
    void slot_createOne() override
    {
        const bool wasWaiting = waiting;
        ProgressDialogCreatePagePrevs::slot_createOne();
        steps.append({wasWaiting, index});
    }
};

} // namespace

class TestPageRenderDialogs : public QObject {
    Q_OBJECT

    std::unique_ptr<ScrivoFile> doc;
    QString folder;
    int first = 0;
    int sub = 0;
    int video = 0;
    int flash = 0;
    int last = 0;

    // Runs the screenshot dialog; stopAt > 0 presses "Ukončit" (or, with
    // closeRequest, asks the window to close) when that many pages are done.
    ScreenRun screens(int stopAt = 0, bool closeRequest = false)
    {
        ScreenRun run;
        ModalAnswerer answerer([](QWidget *modal) {
            if (!qobject_cast<QProgressDialog *>(modal))
                zt::test::clickButton(QMessageBox::Ok)(modal);
        }, 60000);
        answerer.setRepeat(true);
        {
            ProgressDialogCreatePageScreens dialog(nullptr);
            connect(dialog.findChild<QProgressBar *>(), &QProgressBar::valueChanged, &dialog, [&](int value) {
                run.labels << dialog.labelText();
                if (stopAt > 0 && value == stopAt) {
                    if (closeRequest)
                        dialog.close();
                    else
                        emit dialog.canceled();
                }
            });
            dialog.exec();
            run.finalState = dialog.state();
        }
        run.titles = answerer.titles();
        run.texts = answerer.texts();
        return run;
    }

    QList<int> previews() { return column(QStringLiteral("select page_id from page_previews order by page_id")); }
    QList<int> screenItems()
    {
        return column(QStringLiteral("select pg_id from items where created_by = 'page_screens' order by pg_id"));
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("teacher"), QString(), QString()});
        folder = TestEnv::freshDir(QStringLiteral("pagerender"));
        zt::DocumentRecord record;
        record.width = 800;
        record.height = 600;
        doc.reset(new ScrivoFile(folder + QStringLiteral("/p.zt"), record));
        zt::setCurrentDocument(doc.get());
        zt::setCurrentDocumentDir(folder, 0);
        first = doc->pageIdByOrd(1);
        video = doc->insertPageAfter(1);
        flash = doc->insertPageAfter(2);
        last = doc->insertPageAfter(3);
        sub = doc->insertSubPage(first);
        doc->setPageCategory(video, 3);
        doc->setPageCategory(flash, 4);
        // A web page on the first page, shown by a web view that loads it.
        QDir().mkpath(folder + QStringLiteral("/pages"));
        QFile page(folder + QStringLiteral("/pages/w.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<html><body style=\"background:#fff\"><div style=\"background:#000;width:600px;height:250px\">"
                   "</div></body></html>");
        page.close();
        QSqlQuery q;
        q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, created_by) "
                                 "values(?, 'web', 20, 20, 700, 300, 65, 'pages/w.html', 'teacher')"));
        q.addBindValue(first);
        QVERIFY(q.exec());
        doc->reloadPageCache();
    }
    void cleanup()
    {
        zt::setCurrentDocument(nullptr);
        zt::setCurrentDocumentDir(QString(), 0);
        doc.reset();
    }

    // Without pages, or with a read-only document, both close at once.
    void nothingToRender_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("no pages") << false;
        QTest::newRow("read-only") << true;
    }
    void nothingToRender()
    {
        QFETCH(bool, readOnly);
        if (readOnly) {
            doc->readOnly = true;
        } else {
            QSqlQuery(QStringLiteral("delete from pages"));
            doc->reloadPageCache();
        }
        {
            ModalAnswerer guard([](QWidget *) {}, 5000);
            ProgressDialogCreatePagePrevs dialog(nullptr);
            dialog.exec();
            QCOMPARE(dialog.pageIds(), QList<int>());
        }
        const ScreenRun run = screens();
        QCOMPARE(run.labels, QStringList());
        QCOMPARE(previews(), QList<int>());
        QCOMPARE(screenItems(), QList<int>());
        doc->readOnly = false;
    }

    // Previews of the master pages outside the video and flash categories, 212
    // pixels wide; the web page once its web view is done (its picture shows).
    void previewsOfMasterPages()
    {
        // Two pages of one order are both rendered.
        QSqlQuery q;
        q.prepare(QStringLiteral("update pages set ord = (select ord from pages where id = ?) where id = ?"));
        q.addBindValue(first);
        q.addBindValue(last);
        QVERIFY(q.exec());
        doc->reloadPageCache();
        {
            ModalAnswerer guard([](QWidget *) {}, 60000);
            PagePrevsProbe dialog;
            QVERIFY(dialog.findChildren<QPushButton *>().isEmpty());
            dialog.exec();
            QCOMPARE(dialog.pageIds(), (QList<int>{first, last}));
            // The web page waits; the scene's report of its web views renders it.
            QCOMPARE(dialog.steps, (QList<QPair<bool, int>>{{false, 0}, {true, 1}, {false, 2}}));
        }
        QList<int> expected{first, last};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(previews(), expected);
        const QImage preview = ScrivoFile::pagePreview(first);
        QCOMPARE(preview.size(), QSize(212, 159));
        int dark = 0;
        for (int y = 0; y < preview.height(); ++y)
            for (int x = 0; x < preview.width(); ++x)
                dark += qGray(preview.pixel(x, y)) < 100 ? 1 : 0;
        QVERIFY2(dark > 50, qPrintable(QString::number(dark)));
        QCOMPARE(ScrivoFile::pagePreview(last).size(), QSize(212, 159));
    }

    // Screenshots of every page, saved into "images" and placed on the page;
    // a second run replaces the items and reuses the files.
    void screenshotsOfEveryPage()
    {
        const ScreenRun run = screens();
        QCOMPARE(run.labels.first(),
                 QStringLiteral("Vykresluje se strana %2 (id %1)").arg(first).arg(doc->pageNumberLabel(first)));
        QList<int> all{first, sub, video, flash, last};
        std::sort(all.begin(), all.end());
        QCOMPARE(screenItems(), all);
        const QStringList files = QDir(folder + QStringLiteral("/images")).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 5);
        for (int pageId : all) {
            const QString name = ProgressDialogCreatePageScreens::screenFileName(pageId, doc->pageNumberLabel(pageId));
            QVERIFY2(files.contains(name), qPrintable(name));
            QVERIFY(!name.contains(QLatin1Char(' ')));
            QSqlQuery q;
            q.prepare(QStringLiteral("select src, left, top, width, height from items where pg_id = ? and "
                                     "created_by = 'page_screens'"));
            q.addBindValue(pageId);
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("images/") + name);
            QCOMPARE(QImage(folder + QStringLiteral("/images/") + name).size(), QSize(q.value(3).toInt(), q.value(4).toInt()));
        }
        screens();
        QCOMPARE(screenItems(), all);
        QCOMPARE(QDir(folder + QStringLiteral("/images")).entryList(QDir::Files, QDir::Name), files);
    }

    // The rebuild drops every stored preview first, also those no run makes.
    void rebuildAllPagePreviews()
    {
        QImage stale(212, 159, QImage::Format_RGB32);
        stale.fill(Qt::red);
        doc->setPagePreview(sub, stale);
        doc->setPagePreview(last, stale);
        {
            ModalAnswerer guard([](QWidget *) {}, 60000);
            zt::rebuildAllPagePreviews();
            QCOMPARE(guard.titles(), QStringList{QStringLiteral("Vytváření náhledů")});
        }
        QList<int> expected{first, last};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(previews(), expected);
        QVERIFY(ScrivoFile::pagePreview(last) != stale);
    }

    void screenFileNames_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << "3" << "page_screen_3_(id7).png";
        QTest::newRow("blanks") << "3,4 -a b" << "page_screen_3,4-ab_(id7).png";
        QTest::newRow("separators") << "2-../x\\y" << "page_screen_2-.._x_y_(id7).png";
    }
    void screenFileNames()
    {
        QFETCH(QString, label);
        QFETCH(QString, name);
        QCOMPARE(ProgressDialogCreatePageScreens::screenFileName(7, label), name);
    }

    // Once two pages are done, while the label already announces the third:
    // "Ukončit" ends the run at once, the third page gets no screenshot; a
    // close request is a stop request, which lets the announced page finish
    // and ends the run after it.
    void stopRequests_data()
    {
        QTest::addColumn<bool>("closeRequest");
        QTest::addColumn<int>("screens");
        QTest::addColumn<int>("finalState");
        QTest::newRow("Ukončit") << false << 2 << 1;
        QTest::newRow("close request") << true << 3 << 0;
    }
    void stopRequests()
    {
        QFETCH(bool, closeRequest);
        QFETCH(int, screens);
        QFETCH(int, finalState);
        const ScreenRun run = this->screens(2, closeRequest);
        QCOMPARE(screenItems().size(), screens);
        QCOMPARE(run.finalState, finalState);
    }

    // A failure ends the run with its message; what came before stays.
    void failures()
    {
        const int lastInOrder = column(QStringLiteral("select id from pages order by ord, id")).last();
        QSqlQuery q;
        QVERIFY(q.exec(QStringLiteral("create temp trigger refuse_screen before insert on main.items when new.pg_id = %1 "
                                      "begin select raise(abort, 'refused'); end")
                           .arg(lastInOrder)));
        const ScreenRun refused = screens();
        QCOMPARE(refused.finalState, 0);
        QSqlQuery(QStringLiteral("drop trigger temp.refuse_screen"));
        QCOMPARE(refused.titles.count(QStringLiteral("Chyba vytváření screenshotů")), 1);
        QVERIFY(refused.texts.contains(QStringLiteral("Nepodařilo se vytvořit položku v databázi.")));
        QCOMPARE(screenItems().size(), 4);

        QDir(folder + QStringLiteral("/images")).removeRecursively();
        QFile blocker(folder + QStringLiteral("/images"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const ScreenRun unwritable = screens();
        QVERIFY(unwritable.texts.contains(QStringLiteral("Nepodařilo se zapsat obrázek na disk.")));
        QCOMPARE(screenItems(), QList<int>());
    }
};

ZT_TEST_MAIN(TestPageRenderDialogs)
#include "tst_pagerenderdialogs.moc"
