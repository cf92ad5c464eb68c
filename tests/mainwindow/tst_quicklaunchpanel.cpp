// The quick-launch panel: which tools it offers (the user's entries wrapped in
// "#", the document's own, the preferences button by "prefDlg" and the tablet
// mode), the two rows of the desktop layout, the jump buttons of category-5
// pages with a preview, the update button without a rebuild, and the delete
// button that turns red while something is over it.

#include "support/testenv.h"

#include "config/currentlogin.h"
#include "config/prefs.h"
#include "config/scrivosettings.h"
#include "document/scrivofile.h"
#include "mainwindow/toolbars/actionjump.h"
#include "mainwindow/toolbars/quicklaunchpanel.h"
#include "common/widgets/scrollbox.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>
#include <memory>

using zt::QuickLaunchPanel;
using zt::ScrivoFile;
using zt::test::TestEnv;

namespace {

// The action texts of the buttons in one row, left to right as added.
QStringList quicklaunchpanelRow(QHBoxLayout *row)
{
    QStringList texts;
    if (!row)
        return texts;
    for (int i = 0; i < row->count(); ++i)
        if (auto *button = qobject_cast<QToolButton *>(row->itemAt(i)->widget()))
            texts << button->defaultAction()->text();
    return texts;
}

QStringList quicklaunchpanelTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *action : actions)
        texts << action->text();
    return texts;
}

QIcon quicklaunchpanelTrashIcon()
{
    QPixmap pixmap(60, 60);
    pixmap.fill(QColor(200, 180, 160));
    return QIcon(pixmap);
}

} // namespace

class TestQuickLaunchPanel : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> m_window;
    QToolBar *m_bar = nullptr;
    QToolBar *m_trash = nullptr;
    QAction *m_delete = nullptr;
    QAction *m_update = nullptr;
    QAction *m_download = nullptr;
    QList<QAction *> m_tools;
    QAction *m_pref = nullptr;
    std::unique_ptr<QuickLaunchPanel> m_panel;
    std::unique_ptr<ScrivoFile> m_doc;

    // A document of three pages; the second and third are of category 5 and
    // only the second has a preview.
    void openDocument()
    {
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("quick")) + QStringLiteral("/q.zt"),
                                   zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        m_doc->insertPageAfter(1);
        m_doc->insertPageAfter(2);
        m_doc->reloadPageCache();
        QImage preview(20, 15, QImage::Format_RGB32);
        preview.fill(Qt::green);
        for (int ord : {2, 3})
            m_doc->setPageCategory(m_doc->pageIdByOrd(ord), 5);
        m_doc->setPagePreview(m_doc->pageIdByOrd(2), preview);
        m_doc->reloadPageCache();
    }

private slots:
    void init()
    {
        TestEnv::clearSettings();
        zt::prefs().load();
        zt::prefs().autoSavePeriod = 0;
        zt::setCurrentUser(zt::CurrentLogin{QStringLiteral("ucitel"), QString(), QString()});
        m_window = std::make_unique<QMainWindow>();
        m_bar = m_window->addToolBar(QStringLiteral("quick"));
        m_trash = m_window->addToolBar(QStringLiteral("trash"));
        m_delete = new QAction(quicklaunchpanelTrashIcon(), QStringLiteral("Odstranit"), m_window.get());
        m_trash->addAction(m_delete);
        m_update = new QAction(QStringLiteral("Aktualizace"), m_window.get());
        m_download = new QAction(QStringLiteral("Download"), m_window.get());
        m_tools.clear();
        for (const QString &key : QuickLaunchPanel::keys())
            m_tools << new QAction(key, m_window.get());
        m_pref = new QAction(QStringLiteral("Předvolby..."), m_window.get());
        m_panel = std::make_unique<QuickLaunchPanel>(
            m_bar, m_delete, m_update, m_download, m_tools[0], m_tools[1], m_tools[2], m_tools[3], m_tools[4],
            m_tools[5], m_tools[6], m_tools[7], m_tools[8], m_tools[9], m_tools[10], m_tools[11], m_tools[12],
            m_tools[13], m_pref);
        m_window->resize(800, 300);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        m_panel.reset();
        m_window.reset();
        zt::setCurrentDocument(nullptr);
        m_doc.reset();
        zt::setCurrentUser(zt::CurrentLogin());
    }

    void offeredActions_data()
    {
        QTest::addColumn<QString>("userpref");
        QTest::addColumn<QString>("documentRuler");  // the document's "qpRuler"; null: none
        QTest::addColumn<bool>("tablet");
        QTest::addColumn<QStringList>("expected");
        // Wrapped in "#" before the search; built in the order of the keys.
        QTest::newRow("two entries, no outer #") << QStringLiteral("qpClock#qpCalc") << QString() << false
                                                 << QStringList{QStringLiteral("qpCalc"), QStringLiteral("qpClock")};
        QTest::newRow("part of a name is no entry") << QStringLiteral("#qpCalcX#xqpClock#") << QString() << false
                                                    << QStringList{};
        QTest::newRow("the document turns one on") << QString() << QStringLiteral("1") << false
                                                   << QStringList{QStringLiteral("qpRuler")};
        QTest::newRow("a document 0 leaves it to the user")
            << QStringLiteral("qpRuler") << QStringLiteral("0") << false << QStringList{QStringLiteral("qpRuler")};
        QTest::newRow("a document 0 and no entry") << QString() << QStringLiteral("0") << false << QStringList{};
        QTest::newRow("preferences in tablet mode") << QString() << QString() << true
                                                    << QStringList{QStringLiteral("Předvolby...")};
        QTest::newRow("prefDlg=0 hides it in tablet mode") << QStringLiteral("prefDlg=0#qpMarker") << QString() << true
                                                           << QStringList{QStringLiteral("qpMarker")};
        QTest::newRow("prefDlg=1 shows it on the desktop")
            << QStringLiteral("qpGeomMode#prefDlg=1") << QString() << false
            << QStringList{QStringLiteral("qpGeomMode"), QStringLiteral("Předvolby...")};
        // The first "prefDlg=" decides, and only "1" right before a "#" is on.
        QTest::newRow("the first prefDlg decides") << QStringLiteral("prefDlg=0#qpMarker#prefDlg=1") << QString()
                                                   << false << QStringList{QStringLiteral("qpMarker")};
        QTest::newRow("prefDlg=12 is off in tablet mode") << QStringLiteral("qpMarker#prefDlg=12") << QString() << true
                                                          << QStringList{QStringLiteral("qpMarker")};
    }

    void offeredActions()
    {
        QFETCH(QString, userpref);
        QFETCH(QString, documentRuler);
        QFETCH(bool, tablet);
        QFETCH(QStringList, expected);
        zt::settings()->setValue(QStringLiteral("userpref"), userpref);
        zt::prefs().setFlag(zt::PrefTabletOpt, tablet);
        m_doc.reset(new ScrivoFile(TestEnv::freshDir(QStringLiteral("quick")) + QStringLiteral("/q.zt"),
                                   zt::DocumentRecord()));
        zt::setCurrentDocument(m_doc.get());
        if (!documentRuler.isNull())
            QVERIFY(m_doc->setPreference(QStringLiteral("qpRuler"), documentRuler));
        m_panel->rebuild(m_doc.get());
        QCOMPARE(quicklaunchpanelTexts(m_panel->placedActions()), expected);
        if (tablet) {
            auto *box = qobject_cast<zt::ScrollBox *>(m_panel->container());
            QVERIFY(box);
            // The delete action leads the strip, and its button is the one that lights.
            QCOMPARE(box->actionAt(0), m_delete);
            QCOMPARE(m_panel->deleteButton(), box->buttonForAction(m_delete));
        }
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    // An odd first action goes to the top row, the rest alternate from the top.
    void desktopRows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("top");
        QTest::addColumn<QStringList>("bottom");
        const QStringList &k = QuickLaunchPanel::keys();
        QTest::newRow("none") << 0 << QStringList{} << QStringList{};
        QTest::newRow("three") << 3 << QStringList{k[0], k[1]} << QStringList{k[2]};
        QTest::newRow("four") << 4 << QStringList{k[0], k[2]} << QStringList{k[1], k[3]};
        QTest::newRow("five") << 5 << QStringList{k[0], k[1], k[3]} << QStringList{k[2], k[4]};
    }

    void desktopRows()
    {
        QFETCH(int, count);
        QFETCH(QStringList, top);
        QFETCH(QStringList, bottom);
        zt::settings()->setValue(QStringLiteral("userpref"), QuickLaunchPanel::keys().mid(0, count).join(QLatin1Char('#')));
        m_panel->rebuild(nullptr);
        QCOMPARE(quicklaunchpanelRow(m_panel->topRow()), top);
        QCOMPARE(quicklaunchpanelRow(m_panel->bottomRow()), bottom);
        QCOMPARE(m_panel->topRow() == nullptr, count == 0);
        QVERIFY(m_panel->updateButton() && m_panel->updateButton()->isHidden());
        QVERIFY(m_panel->downloadButton() && m_panel->downloadButton()->isHidden());
        // The buttons stand in the tool bar.
        if (count > 0)
            QCOMPARE(m_panel->container()->parentWidget(), m_bar);
    }

    // Category-5 pages with a preview get jump buttons after the tools; a
    // title update shows the update button without a rebuild.
    void pageButtonsAndUpdate()
    {
        openDocument();
        zt::settings()->setValue(QStringLiteral("userpref"), QStringLiteral("#qpCalc#"));
        m_panel->rebuild(m_doc.get());
        QCOMPARE(m_panel->jumpActions().size(), 1);
        QCOMPARE(m_panel->jumpActions().first()->pageId(), m_doc->pageIdByOrd(2));
        QCOMPARE(m_panel->placedActions().size(), 2);
        QCOMPARE(m_panel->placedActions().last(), static_cast<QAction *>(m_panel->jumpActions().first()));
        QVERIFY(m_panel->updateButton()->isHidden());
        m_doc->titleUpdateState = 1;
        m_panel->updateDocumentActions();
        QVERIFY(!m_panel->updateButton()->isHidden());
        QCOMPARE(m_panel->updateButton()->height(), 60);
        QCOMPARE(m_panel->updateButton()->iconSize(), QSize(158, 48));
        // A rebuild without the page's category drops its button.
        m_doc->setPageCategory(m_doc->pageIdByOrd(2), 0);
        m_doc->reloadPageCache();
        m_panel->rebuild(m_doc.get());
        QVERIFY(m_panel->jumpActions().isEmpty());
    }

    // Over the trash button the icon turns red once; away it is the normal
    // one again. Outside the button nothing is over it.
    void deleteButtonLights()
    {
        m_panel->rebuild(nullptr);
        QAbstractButton *button = m_panel->deleteButton();
        QVERIFY(button);
        QCOMPARE(button->parentWidget(), m_trash);
        const QPoint inside = button->mapToGlobal(QPoint(button->width() / 2, button->height() / 2));
        const QPoint outside = button->mapToGlobal(QPoint(button->width() + 5, button->height() / 2));
        const auto centreColour = [button] {
            return QColor(button->icon().pixmap(60, 60).toImage().pixel(30, 30));
        };
        QVERIFY(!m_panel->isOverDeleteButton(outside));
        QCOMPARE(centreColour(), QColor(200, 180, 160));
        QVERIFY(m_panel->isOverDeleteButton(inside));
        QVERIFY(m_panel->isHotShown());
        QCOMPARE(centreColour(), QColor(200, 0, 0));
        QVERIFY(m_panel->isOverDeleteButton(inside));
        QVERIFY(!m_panel->isOverDeleteButton(outside));
        QVERIFY(!m_panel->isHotShown());
        QCOMPARE(centreColour(), QColor(200, 180, 160));
        // The last pixel row and column still count, the next do not.
        const QPoint corner = button->mapToGlobal(QPoint(button->width() - 1, button->height() - 1));
        QVERIFY(m_panel->isOverDeleteButton(corner));
        QVERIFY(!m_panel->isOverDeleteButton(corner + QPoint(1, 0)));
    }
};

ZT_TEST_MAIN(TestQuickLaunchPanel)
#include "tst_quicklaunchpanel.moc"
