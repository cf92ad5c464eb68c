// "Konfigurátor odkrývačky" on the configurator frame: a new exercise's values
// and the file OK writes, a failed write that keeps the dialog open, Escape,
// the help page, the preview address, tablet mode, the coupled picture and
// description lists, adding and removing pictures, a card back that is too
// large, a file that read only in part, and opening on a file that is there.

#include "support/testenv.h"

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "config/prefs.h"
#include "templates/frame/configchooser.h"
#include "templates/uncover/tmpl13dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QUrl>
#include <QtTest/QtTest>
#include <memory>

using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// What the replaced file chooser returns on its next call; empty stands for a chooser closed
// without a choice. It keeps its value between calls, so a test sets it before each click that
// opens the chooser.
QString tmpl13dialogAnswer;

// Takes the place of the real chooser and returns at once, so no file window opens and no
// ModalAnswerer has to deal with one.
QString tmpl13dialogChooser(QWidget *, const QString &, const QString &, const QString &)
{
    return tmpl13dialogAnswer;
}

// The picture lies in a folder of its own, apart from the exercise, so the dialog has to bring it
// in. The file format follows from the extension in the name. The fill is needed because a new
// QImage holds undefined pixels.
QString tmpl13dialogPicture(const QString &name, const QSize &size)
{
    const QString path = TestEnv::freshDir(QStringLiteral("pictures-") + name) + QLatin1Char('/') + name;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(path);
    return path;
}

// Returns raw bytes, so a comparison also notices a changed line end or encoding.
QByteArray tmpl13dialogRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Types the description into the text dialog and confirms or cancels it. The
// progress window of a picture being copied in is left to close by itself.
ModalAnswerer::Answer tmpl13dialogDescribe(const QString &text, bool confirm)
{
    // The text and the choice are captured by value because the returned function runs after this
    // one has ended.
    return [text, confirm](QWidget *modal) {
        auto *input = qobject_cast<QInputDialog *>(modal);
        if (!input)
            return;
        // The text is entered even when the dialog is then cancelled, so a cancelled description
        // has something in it that must not reach the lists.
        input->setTextValue(text);
        if (confirm)
            input->accept();
        else
            input->reject();
    };
}

// "Ano" where the box asks, otherwise "OK".
ModalAnswerer::Answer tmpl13dialogYesOrOk()
{
    // A window that is no message box yields no button and is left alone.
    return [](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QAbstractButton *button = box ? box->button(QMessageBox::Yes) : nullptr;
        if (box && !button)
            button = box->button(QMessageBox::Ok);
        if (button)
            button->click();
    };
}

} // namespace

// Each test opens a real dialog on a fresh exercise folder and works it through its named widgets,
// then checks the widgets, the file on disk or the lists kept in this class. Hooks set once in
// initTestCase() replace the file chooser, help viewer, preview window and local server, and
// record their calls here. init() empties these records before each test. A ModalAnswerer must be
// in place before any step that opens a modal window, which can be the dialog's own constructor.
class TestTmpl13Dialog : public QObject {
    Q_OBJECT

    QString m_document;
    QString m_folder;
    QStringList m_help;
    QList<QUrl> m_previews;
    // One entry per request for an address, as "mode kind path" with single spaces between.
    QStringList m_serverPaths;

    template <typename T>
    T *part(zt::Tmpl13Dialog &dialog, const char *name)
    {
        T *widget = dialog.findChild<T *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }

    void addPicture(zt::Tmpl13Dialog &dialog, const QString &description)
    {
        // The counter runs on through the whole test program, so each added picture has a file
        // name not used before and cannot collide with one already added.
        static int pictures = 0;
        tmpl13dialogAnswer = tmpl13dialogPicture(QStringLiteral("p%1.png").arg(++pictures), QSize(40, 30));
        ModalAnswerer answer(tmpl13dialogDescribe(description, true));
        // Adding a picture can open more than one window, the progress of the copying and then the
        // description, so the answerer must stay active after the first.
        answer.setRepeat(true);
        part<QPushButton>(dialog, "butAdd")->click();
        QVERIFY(answer.titles().contains(QStringLiteral("Popis obrázku")));
        // A picture that could not be added would show an error box, which the answerer leaves
        // unanswered because it only handles the description.
        QVERIFY(!answer.titles().contains(QStringLiteral("Chyba")));
    }

private slots:
    void initTestCase()
    {
        // The hooks capture this object and last for the whole run, so they are set before the
        // first dialog exists.
        zt::setHelpPageHandler([this](const QString &page) { m_help << page; });
        zt::ConfigDialogFrame::setPreviewShowerForTest([this](const QUrl &url, QWidget *) { m_previews << url; });
        zt::setConfigFileChooserForTest(tmpl13dialogChooser);
        zt::setLocalServerUrlProvider([this](int mode, const QString &kind, const QString &path) {
            m_serverPaths << QString::number(mode) + QLatin1Char(' ') + kind + QLatin1Char(' ') + path;
            // Nothing listens at this address. It only has to be a valid one, since the replaced
            // preview window records it and loads nothing.
            return QStringLiteral("http://127.0.0.1:1/0tmpl13/d.zt/") + path;
        });
    }

    void init()
    {
        m_document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(m_document, 0);
        m_folder = m_document + QStringLiteral("/swf/user_swf/exc0001");
        QVERIFY(QDir().mkpath(m_folder));
        m_help.clear();
        m_previews.clear();
        m_serverPaths.clear();
        // Reset here as well as in the tablet test, because a failed check there returns before
        // its own last line and would leave the preview disabled for the tests after it.
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void newExerciseAndOk()
    {
        zt::Tmpl13Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor odkrývačky"));
        QCOMPARE(part<QLineEdit>(dialog, "bgImg")->text(), QStringLiteral("bg1.png"));
        QVERIFY(part<QPushButton>(dialog, "selBgCol")->styleSheet().contains(QStringLiteral("#ffffff")));
        QCOMPARE(part<QComboBox>(dialog, "xDivideCBox")->currentText(), QStringLiteral("3"));
        QCOMPARE(part<QComboBox>(dialog, "yDivideCBox")->currentText(), QStringLiteral("3"));
        QCOMPARE(part<QComboBox>(dialog, "numberingCBox")->currentText(), QStringLiteral("Ano"));
        QVERIFY(!part<QCheckBox>(dialog, "checkBoxCollate")->isChecked());
        QCOMPARE(part<QLineEdit>(dialog, "soundOK")->text(), QStringLiteral("ok.mp3"));
        QCOMPARE(part<QLineEdit>(dialog, "revImg")->text(), QString());
        // isHidden() is used because the dialog has not been shown yet. Before that isVisible() is
        // false for all its widgets and would prove nothing.
        QVERIFY(part<QToolButton>(dialog, "keybButton")->isHidden());

        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_F1);
        QCOMPARE(m_help, QStringList{QStringLiteral("pages/instmpl13cfg.html")});

        part<QPushButton>(dialog, "saveButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QByteArray text = tmpl13dialogRead(m_folder + QStringLiteral("/tmpl13_sample.xml"));
        // The same count as for a configuration without pictures, so OK accepts an exercise that
        // has none.
        QCOMPARE(text.count('\n'), 69);
        QVERIFY(text.contains("<imagelist background=\"\">\n</imagelist>\n"));
        // Of the two help wordings this dialog writes the one about cards.
        QVERIFY(text.contains("pod kartičkami,"));
    }

    void failedWriteKeepsTheDialogOpen()
    {
        const QString config = m_folder + QStringLiteral("/tmpl13_sample.xml");
        QFile earlier(config);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("<earlier/>\n");
        // Closed before the dialog opens, so that the text is on disk when the constructor reads
        // it.
        earlier.close();
        // The earlier file does not read: its message comes first, and OK
        // writes over it once that was allowed.
        ModalAnswerer answer(tmpl13dialogYesOrOk());
        answer.setRepeat(true);
        zt::Tmpl13Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nenalezen tag workspace.")});
        dialog.show();
        {
            // The earlier file has 11 bytes and stays under this limit, while a new configuration
            // is far longer and cannot be written in full. The limit ends with the block, before
            // the checks.
            zt::test::FileSizeLimit limit(16);
            part<QPushButton>(dialog, "saveButton")->click();
        }
        // The windows come in a fixed order: the reader's message at 0, the question at 1, the
        // failed write at 2. value() gives an empty string when there were fewer, so the
        // comparison fails cleanly.
        QCOMPARE(answer.texts().value(1), QStringLiteral("Přepsat konfiguraci?"));
        QCOMPARE(answer.titles().value(2), QStringLiteral("Zápis konf. souboru"));
        QVERIFY(dialog.isVisible());
        // Rejected is also the result of a dialog that has not been closed, so it is the
        // visibility check above that shows the dialog is still open.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A failed write must leave the earlier file whole, not cut short or emptied.
        QCOMPARE(tmpl13dialogRead(config), QByteArray("<earlier/>\n"));
        const QString said = answer.texts().join(QLatin1Char('|'));
        QVERIFY2(said.contains(QStringLiteral("Nelze zapsat soubor ") + QDir::toNativeSeparators(config)), qPrintable(said));
    }

    void escapeWritesNothing()
    {
        zt::Tmpl13Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!QFile::exists(m_folder + QStringLiteral("/tmpl13_sample.xml")));
    }

    // Three spellings of one folder must lead to one address: backslashes become slashes, and a
    // slash at the end is not doubled before the page name.
    void previewAddress_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << QStringLiteral("swf/user_swf/exc0001");
        QTest::newRow("backslashes") << QStringLiteral("swf\\user_swf\\exc0001");
        QTest::newRow("ending in a slash") << QStringLiteral("swf/user_swf/exc0001/");
    }

    void previewAddress()
    {
        QFETCH(QString, folder);
        zt::Tmpl13Dialog dialog(false, folder, QStringLiteral("tmpl13.html"));
        // The preview saves first, as the check for the file at the end shows, although OK was
        // never pressed.
        part<QPushButton>(dialog, "prevButton")->click();
        QCOMPARE(m_serverPaths, QStringList{QStringLiteral("0 tmpl13 swf/user_swf/exc0001/tmpl13.html")});
        QCOMPARE(m_previews.size(), 1);
        QVERIFY(QFile::exists(m_folder + QStringLiteral("/tmpl13_sample.xml")));
    }

    void tabletModeDisablesThePreview()
    {
        // The flag is set before the dialog is built, since the button is checked straight after
        // construction.
        zt::prefs().setFlag(zt::PrefTabletOpt, true);
        zt::Tmpl13Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        QVERIFY(!part<QPushButton>(dialog, "prevButton")->isEnabled());
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
    }

    void addingPictures()
    {
        zt::Tmpl13Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        auto *images = part<QListWidget>(dialog, "listWidgetImages");
        auto *texts = part<QListWidget>(dialog, "listWidgetTexts");
        tmpl13dialogAnswer = tmpl13dialogPicture(QStringLiteral("p.png"), QSize(40, 30));
        {
            ModalAnswerer answer(tmpl13dialogDescribe(QStringLiteral("zrušeno"), false));
            answer.setRepeat(true);
            part<QPushButton>(dialog, "butAdd")->click();
            QVERIFY(answer.titles().contains(QStringLiteral("Popis obrázku")));
        }
        // Cancelling the description drops the picture as well. A picture without its row in the
        // other list would shift the pairing of all rows after it.
        QCOMPARE(images->count(), 0);
        QCOMPARE(texts->count(), 0);
        // No answerer is set up for this click, because with nothing chosen no window should
        // follow.
        tmpl13dialogAnswer.clear();
        part<QPushButton>(dialog, "butAdd")->click();
        QCOMPARE(images->count(), 0);

        // An empty description that is confirmed is kept, unlike a cancelled one.
        addPicture(dialog, QString());
        QCOMPARE(images->count(), 1);
        QCOMPARE(texts->item(0)->text(), QString());
        // The list shows the path relative to the exercise folder, so it is joined with that
        // folder to find the copied file.
        QVERIFY(QFile::exists(QDir(m_folder).filePath(images->item(0)->text())));
    }

    void listsAreCoupled()
    {
        zt::Tmpl13Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        auto *images = part<QListWidget>(dialog, "listWidgetImages");
        auto *texts = part<QListWidget>(dialog, "listWidgetTexts");
        auto *remove = part<QPushButton>(dialog, "butRemove");
        for (int n = 1; n <= 5; ++n)
            addPicture(dialog, QString::number(n));
        QVERIFY(!remove->isEnabled());

        // Selecting and deselecting must carry over from descriptions to pictures; the other
        // direction follows with items 0 and 2. The remove button is enabled only while something
        // is selected.
        texts->item(1)->setSelected(true);
        QVERIFY(images->item(1)->isSelected());
        QVERIFY(remove->isEnabled());
        texts->item(1)->setSelected(false);
        QVERIFY(!images->item(1)->isSelected());
        QVERIFY(!remove->isEnabled());

        images->item(0)->setSelected(true);
        images->item(2)->setSelected(true);
        QVERIFY(texts->item(2)->isSelected());
        // Rows 0 and 2 go, which leaves 2, 4 and 5. Removing them from the top with unchanged row
        // numbers would take "4" instead of "3", because the rows move up after the first removal.
        remove->click();
        QStringList left;
        for (int row = 0; row < texts->count(); ++row)
            left << texts->item(row)->text();
        QCOMPARE(left, (QStringList{QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("5")}));
        QCOMPARE(images->count(), 3);

        // The window is kept low and 30 more rows are added to the 3 left, so that the lists have
        // to scroll.
        dialog.resize(800, 300);
        dialog.show();
        for (int n = 0; n < 30; ++n)
            addPicture(dialog, QStringLiteral("r%1").arg(n));
        // The scroll range is worked out when the layout is updated in the event loop, so the test
        // waits for it. While the range is zero, setValue() would be clamped to 0.
        QTRY_VERIFY(images->verticalScrollBar()->maximum() > 0);
        images->verticalScrollBar()->setValue(5);
        QCOMPARE(texts->verticalScrollBar()->value(), 5);
        texts->verticalScrollBar()->setValue(2);
        QCOMPARE(images->verticalScrollBar()->value(), 2);
    }

    void cardBackTooLargeStaysEmpty()
    {
        zt::Tmpl13Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        // 8000 by 6000 is 48 million pixels, about 192 MB at four bytes each. The picture is
        // refused with one message, and its name must not stay in the field.
        tmpl13dialogAnswer = tmpl13dialogPicture(QStringLiteral("big.png"), QSize(8000, 6000));
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        part<QPushButton>(dialog, "selRevImg")->click();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Příliš velký obrázek")});
        QCOMPARE(part<QLineEdit>(dialog, "revImg")->text(), QString());
    }

    // A file that reads only up to a broken picture: the pictures after it
    // stay in the file until the teacher allows writing over it, asked once,
    // whether by "Náhled" or by "OK".
    void partlyReadFileIsWrittenOverOnlyWhenAllowed()
    {
        const QString config = m_folder + QStringLiteral("/tmpl13_sample.xml");
        // The second picture holds a child element, at which the reader stops. The dialog
        // therefore knows picture 1 only, while 2 and 3 exist just in the file.
        const QByteArray earlier =
            "<template><workspace><header>H</header><todo>T</todo><imagelist>"
            "<image src=\"1.png\">a</image><image src=\"2.png\">b<b>!</b></image><image src=\"3.png\">c</image>"
            "</imagelist><counter><event type=\"ok\"><sound src=\"s.mp3\"/></event></counter></workspace></template>";
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
        file.close();
        // Held by pointer so that the dialog can be built while the answerer for the constructor's
        // message is active and then outlive it.
        std::unique_ptr<zt::Tmpl13Dialog> dialog;
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            dialog.reset(new zt::Tmpl13Dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html")));
            QCOMPARE(answer.texts(), QStringList{QStringLiteral("Nenalezen ukončovací tag /imagelist.")});
        }
        QCOMPARE(part<QListWidget>(*dialog, "listWidgetImages")->count(), 1);
        dialog->show();
        // Saying no is not remembered: each button asks again, and the file stays the same byte
        // for byte. The answerer is new in each round, so its texts belong to that click alone.
        for (const char *button : {"prevButton", "saveButton"}) {
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            part<QPushButton>(*dialog, button)->click();
            QCOMPARE(no.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
            QCOMPARE(tmpl13dialogRead(config), earlier);
        }
        // Refusing also stops the preview itself, not only the writing.
        QVERIFY(m_previews.isEmpty());
        QVERIFY(dialog->isVisible());
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            part<QPushButton>(*dialog, "prevButton")->click();
            QCOMPARE(yes.answered(), 1);
        }
        QCOMPARE(m_previews.size(), 1);
        // The permission given for the preview holds for OK too. This answerer would say no, so a
        // second question would both be counted and block the save.
        ModalAnswerer none(zt::test::clickButton(QMessageBox::No));
        part<QPushButton>(*dialog, "saveButton")->click();
        QCOMPARE(none.answered(), 0);
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        const QByteArray written = tmpl13dialogRead(config);
        // Once allowed, the file holds just what the dialog had read: picture 1 remains, and
        // pictures 2 and 3 are gone.
        QCOMPARE(written.count("<image "), 1);
        QVERIFY(written.contains("src=\"1.png\""));
    }

    void opensOnTheFileThatIsThere()
    {
        QFile file(m_folder + QStringLiteral("/tmpl13_sample.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The pictures repeat the same grid and switches. Each value differs from that of a new
        // exercise, so fields left at their defaults would be noticed.
        file.write("<template><workspace background=\"x.png\"><header size=\"30\">H</header><todo>T</todo>"
                   "<imagelist><image src=\"1.png\" parts_v=\"4\" parts_h=\"2\" numbers=\"no\" ordered=\"1\">a</image>"
                   "<image src=\"2.png\" parts_v=\"4\" parts_h=\"2\" numbers=\"no\" ordered=\"1\">b</image>"
                   "<image src=\"3.png\" parts_v=\"4\" parts_h=\"2\" numbers=\"no\" ordered=\"1\">c</image></imagelist>"
                   "<counter><event type=\"ok\"><sound src=\"s.mp3\"/></event></counter></workspace></template>");
        file.close();
        zt::Tmpl13Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl13.html"));
        QCOMPARE(part<QListWidget>(dialog, "listWidgetImages")->count(), 3);
        QCOMPARE(part<QListWidget>(dialog, "listWidgetTexts")->item(2)->text(), QStringLiteral("c"));
        // parts_v goes to the box for x and parts_h to the box for y; with 4 and 2 a swap would
        // show.
        QCOMPARE(part<QComboBox>(dialog, "xDivideCBox")->currentText(), QStringLiteral("4"));
        QCOMPARE(part<QComboBox>(dialog, "yDivideCBox")->currentText(), QStringLiteral("2"));
        QCOMPARE(part<QComboBox>(dialog, "numberingCBox")->currentText(), QStringLiteral("Ne"));
        QVERIFY(part<QCheckBox>(dialog, "checkBoxCollate")->isChecked());
        QCOMPARE(part<QLineEdit>(dialog, "soundOK")->text(), QStringLiteral("s.mp3"));
        QCOMPARE(part<QLineEdit>(dialog, "hdrText")->text(), QStringLiteral("H"));
        // The title size is read through config() and not from a widget, which shows that the
        // value reached the dialog's configuration.
        QCOMPARE(dialog.config().titleFont.pointSize(), 30);
    }
};

ZT_TEST_MAIN(TestTmpl13Dialog)
#include "tst_tmpl13dialog.moc"
