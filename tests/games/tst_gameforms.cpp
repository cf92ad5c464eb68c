// The forms of the caterpillar, search, car and reading configurators: their
// texts are looked up under the form's own class name, and their push buttons
// take Return when focused, as buttons in a dialog do; in the time dialogs
// Return in a field is "Ok".

#include "games/car/game3dialog.h"
#include "games/caterpillar/game1dialog.h"
#include "games/caterpillar/game1dialogimages.h"
#include "games/reading/game4dialog.h"
#include "games/reading/game4dialogsettings.h"
#include "games/search/game2dialog.h"
#include "games/search/game2dialogedit.h"
#include "games/cards/game11dialogspeed.h"
#include "support/testenv.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>
#include <functional>
#include <memory>

using FormBuilder = std::function<void(QDialog *)>;
// Makes the function type known to the meta-type system, which addColumn() and QFETCH use to carry
// a builder from the data table into the test.
Q_DECLARE_METATYPE(FormBuilder)

namespace {

// Answers every lookup with "context|text", so a test sees the context used.
class ContextEcho : public QTranslator {
public:
    // A QTranslator that has loaded no file reports itself empty; this one answers from code, so
    // it has to say that it holds something.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // An empty text stays empty instead of becoming "context|"; the test below relies on that
        // to tell buttons that have no text.
        if (!sourceText || !*sourceText)
            return QString();
        return QString::fromLatin1(context) + QLatin1Char('|') + QString::fromUtf8(sourceText);
    }
};

// Hides the form's type behind one signature, so that form classes with no common base fit into a
// single table column.
template <typename Form>
FormBuilder formBuilder()
{
    return [](QDialog *dialog) {
        auto *form = new Form;
        form->setupUi(dialog);
        // The form lives exactly as long as the dialog it was set up on, so the caller gets
        // nothing to free.
        QObject::connect(dialog, &QObject::destroyed, [form] { delete form; });
    };
}

} // namespace


class TestGameForms : public QObject {
    Q_OBJECT

private slots:
    void contextsAndReturn_data()
    {
        QTest::addColumn<FormBuilder>("build");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("okName");
        QTest::newRow("reading") << formBuilder<zt::Ui_Game4Dialog>()
                                 << QStringLiteral("Game4Dialog|Konfigurátor čtení") << QStringLiteral("btnOk");
        QTest::newRow("reading settings") << formBuilder<Ui_Game4DialogSettings>()
                                          << QStringLiteral("Game4DialogSettings|Dialog") << QStringLiteral("btnOk");
        QTest::newRow("caterpillar") << formBuilder<zt::Ui_Game1Dialog>()
                                     << QStringLiteral("Game1Dialog|Konfigurátor hry housenka")
                                     << QStringLiteral("saveButton");
        QTest::newRow("caterpillar level") << formBuilder<zt::Ui_Game1DialogImages>()
                                           << QStringLiteral("Game1DialogImages|Dialog") << QStringLiteral("btnOk");
        QTest::newRow("car") << formBuilder<zt::Ui_Game3Dialog>() << QStringLiteral("Game3Dialog|Konfigurátor auta")
                             << QStringLiteral("btnOk");
        QTest::newRow("search") << formBuilder<zt::Ui_Game2Dialog>()
                                << QStringLiteral("Game2Dialog|Konfigurátor poznávačky") << QStringLiteral("done");
        QTest::newRow("search item") << formBuilder<zt::Ui_Game2DialogEdit>()
                                     << QStringLiteral("Game2DialogEdit|Editace položky") << QStringLiteral("done");
    }

    // Builds one form on a bare QDialog while the echo is installed, then reads the context back
    // from the title and from each button text.
    void contextsAndReturn()
    {
        QFETCH(FormBuilder, build);
        QFETCH(QString, title);
        QFETCH(QString, okName);
        ContextEcho echo;
        // setupUi() looks the texts up while it runs, so the echo has to be in place before the
        // build. A bare QDialog does not retranslate itself, so the echoed texts stay after the
        // removal.
        QCoreApplication::installTranslator(&echo);
        QDialog dialog;
        build(&dialog);
        QCoreApplication::removeTranslator(&echo);
        QCOMPARE(dialog.windowTitle(), title);
        // "Game4Dialog|Konfigurátor čtení" gives "Game4Dialog", which the button texts must start
        // with too.
        const QString context = title.section(QLatin1Char('|'), 0, 0);
        const auto buttons = dialog.findChildren<QPushButton *>();
        // Without a button the loop would pass having checked nothing.
        QVERIFY(!buttons.isEmpty());
        for (QPushButton *button : buttons) {
            QVERIFY2(button->autoDefault(), qPrintable(button->objectName()));
            if (!button->text().isEmpty())
                QVERIFY2(button->text().startsWith(context + QLatin1Char('|')), qPrintable(button->text()));
        }
        auto *ok = dialog.findChild<QPushButton *>(okName);
        QVERIFY(ok);
        QSignalSpy clicked(ok, &QPushButton::clicked);
        // The key goes straight to the button, though the dialog is not shown: an auto-default
        // button clicks itself on Return.
        QTest::keyClick(ok, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
    }

    // In the two time dialogs, whose first button is "Zrušit", Return typed in
    // a time box takes the values ("Ok"), not the cancel.
    void returnInATimeBoxTakesTheValues()
    {
        {
            Game4DialogSettings settings;
            settings.show();
            // QDialog passes Return on to its default button only while that button is visible, so
            // the dialog has to be on screen before the key is sent.
            QVERIFY(QTest::qWaitForWindowExposed(&settings));
            settings.form()->sbSpeed[1]->setValue(3.0);
            QTest::keyClick(settings.form()->sbSpeed[1], Qt::Key_Return);
            // A dialog that was cancelled or is still open would give Rejected here.
            QCOMPARE(settings.result(), int(QDialog::Accepted));
            // The boxes count from 0 and speed() from 1, so sbSpeed[1] is speed(2); 3.0 in the box
            // comes back as 3000.
            QCOMPARE(settings.speed(2), 3000);
        }
        {
            zt::Game11DialogSpeedDialog speeds;
            speeds.show();
            QVERIFY(QTest::qWaitForWindowExposed(&speeds));
            QTest::keyClick(speeds.form()->sbShow[0], Qt::Key_Return);
            QCOMPARE(speeds.result(), int(QDialog::Accepted));
        }
    }
};

ZT_TEST_MAIN(TestGameForms)
#include "tst_gameforms.moc"
