// Which exercises "Upravit cvičení..." edits, and with which configurator: the
// template pages that have one here, and older Flash pages ("swfplay.html")
// by the player they embed.

#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "document/records/fileitem.h"
#include "templates/edit/webexerciseedit.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QtTest/QtTest>
#include <memory>

using zt::test::TestEnv;

class TestWebExerciseEdit : public QObject {
    Q_OBJECT

private slots:
    void editable_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QByteArray>("flashPage");
        QTest::addColumn<bool>("editable");
        QTest::newRow("containers") << QStringLiteral("tmpl8.html") << QByteArray() << true;
        QTest::newRow("uncover") << QStringLiteral("tmpl13.html") << QByteArray() << true;
        QTest::newRow("secret-word quiz") << QStringLiteral("tmpl14.html") << QByteArray() << true;
        QTest::newRow("path planning") << QStringLiteral("tmpl22.html") << QByteArray() << true;
        QTest::newRow("blinking text, no configurator yet") << QStringLiteral("tmpl23.html") << QByteArray() << false;
        QTest::newRow("flash containers") << QStringLiteral("swfplay.html")
                                          << QByteArray("<embed src=\"tmpl8.swf\" />") << true;
        QTest::newRow("flash uncover") << QStringLiteral("swfplay.html") << QByteArray("<embed src=\"tmpl13.swf\">")
                                       << true;
        QTest::newRow("flash of template 18") << QStringLiteral("swfplay.html")
                                              << QByteArray("<embed src=\"tmpl18.swf\">") << false;
        QTest::newRow("flash clip") << QStringLiteral("swfplay.html") << QByteArray("<embed src=\"clip.swf\">") << false;
    }

    void editable()
    {
        QFETCH(QString, page);
        QFETCH(QByteArray, flashPage);
        QFETCH(bool, editable);
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        QVERIFY(QDir().mkpath(document + QStringLiteral("/swf/user_swf/exc0001")));
        zt::FileItem row;
        row.src = QStringLiteral("swf/user_swf/exc0001/") + page;
        if (!flashPage.isEmpty()) {
            QFile file(document + QLatin1Char('/') + row.src);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(flashPage);
        }
        zt::TemplateExerciseEditor editor;
        QCOMPARE(editor.canEditExercise(row), editable);
    }

    void containersConfigurator()
    {
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        std::unique_ptr<QDialog> dialog(zt::TemplateExerciseEditor::configuratorFor(
            QStringLiteral("tmpl8.html"), false, QStringLiteral("swf/user_swf/exc0001"), nullptr));
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Konfigurátor cvičení s kontejnery"));
    }
};

ZT_TEST_MAIN(TestWebExerciseEdit)
#include "tst_webexerciseedit.moc"
