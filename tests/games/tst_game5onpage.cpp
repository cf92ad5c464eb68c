// The listening game on a page: its row plays in the web game item, and
// "Upravit hru..." of that item runs the configurator on the game's file.

#include "common/webviews/loopbackserver.h"
#include "games/listening/game5dialog.h"
#include "games/items/webgameitem.h"
#include "gamefixture.h"
#include "configfiles.h"

#include <QGraphicsSceneContextMenuEvent>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using zt::test::ModalAnswerer;

class TestGame5OnPage : public QObject {
    Q_OBJECT

    std::unique_ptr<QMainWindow> window;

private slots:
    void init()
    {
        window = gamefixture::openWindow();
        QVERIFY(window);
        // The game page needs no server here: only the configurator is run.
        zt::setLocalServerUrlProvider(nullptr);
    }
    void cleanup() { window.reset(); }

    // "Upravit hru..." reads the file into the configurator; its OK writes
    // what was changed there back into the game's file.
    void editOnThePage()
    {
        const QString config = QStringLiteral("swf/user_swf/exc0005/game5_config.xml");
        auto *web = dynamic_cast<zt::WebGameItem *>(gamefixture::insertGame(
            window.get(), config,
            "<game type=\"select\"><choices><choice type=\"text\" hint_type=\"sounds\">"
            "<item src=\"pes\" correct=\"true\"/></choice></choices></game>"));
        QVERIFY(web);
        QAction *edit = gamefixture::editGameAction(web);
        QVERIFY(edit && edit->isEnabled());
        int levels = -1;
        ModalAnswerer answer([&levels](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Game5Dialog *>(modal);
            if (!dialog) {
                modal->close();
                return;
            }
            levels = dialog->levels().size();
            dialog->form()->rbMemory->setChecked(true);
            dialog->form()->btnOk->click();
        });
        answer.setRepeat(true);
        edit->trigger();
        QCOMPARE(levels, 1);
        const QByteArray written = configfiles::readFile(zt::mediaBaseDir(false) + config);
        QVERIFY2(written.contains("type=\"memory\""), written.constData());
        QVERIFY(written.contains("<item src=\"pes\" hint=\"\" text=\"\" correct=\"true\" />"));
    }
};

ZT_TEST_MAIN(TestGame5OnPage)
#include "tst_game5onpage.moc"
