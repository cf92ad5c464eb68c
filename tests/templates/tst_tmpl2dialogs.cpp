// The fill-in exercise's dialogs: the choices of a gap ("Volby"), the
// arithmetic example generator, the configurator's gap editing, saving,
// preview, a failed write, reading an existing exercise, and the wizard.

#include "support/testenv.h"

#include "common/dialogs/helppagehook.h"
#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "config/prefs.h"
#include "templates/gaps/tmpl2dialog.h"
#include "templates/gaps/tmpl2gapeditor.h"
#include "templates/gaps/tmpl2genmath.h"
#include "templates/gaps/tmpl2options.h"
#include "templates/gaps/tmpl2wizard.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QtTest/QtTest>
#include <cstdlib>
#include <memory>

using zt::GapChoice;
using zt::GapChoiceList;
using zt::test::ModalAnswerer;
using zt::test::TestEnv;

namespace {

// The list holds plain pointers to choices allocated here. Whoever receives it frees them with
// zt::deleteGapChoices() once no dialog uses the list any more.
GapChoiceList tmpl2dialogsList(const QStringList &choices)
{
    GapChoiceList list;
    for (const QString &choice : choices) {
        const bool right = choice.endsWith(QLatin1Char('*'));
        list.append(new GapChoice{right ? choice.chopped(1) : choice, right});
    }
    return list;
}

// Writes the choices back in the starred notation, so a list can be compared with the rows that
// were typed in.
QStringList tmpl2dialogsChoices(const GapChoiceList &list)
{
    QStringList out;
    for (const GapChoice *choice : list)
        out << choice->text + (choice->right ? QStringLiteral("*") : QString());
    return out;
}

// Finds a widget at any depth below the parent by its object name, so renaming a widget in a
// dialog breaks the tests here. With asserts on, a wrong name or type stops at once and the
// message gives the name.
template <typename T>
T *tmpl2dialogsPart(QWidget *parent, const QString &name)
{
    T *widget = parent->findChild<T *>(name);
    Q_ASSERT_X(widget, "part", qPrintable(name));
    return widget;
}

// Fills the rows of the choices dialog ("a*": checked), then OK.
ModalAnswerer::Answer tmpl2dialogsFillChoices(const QStringList &rows)
{
    // The rows are captured by value because the returned function runs later, when the dialog is
    // already open and the caller's temporary list is gone.
    return [rows](QWidget *modal) {
        auto *options = qobject_cast<zt::Tmpl2Options *>(modal);
        if (!options) {
            // An unexpected dialog is closed, so that its exec() returns and the case can fail on
            // its checks instead of hanging.
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->reject();
            return;
        }
        for (int k = 0; k < zt::Tmpl2Options::rowCount; ++k) {
            // value() gives an empty string past the end of the list, so the rows not mentioned
            // are cleared. This matters because a new gap's dialog may open with the choices of
            // the last gap already in it.
            const QString row = rows.value(k);
            const bool right = row.endsWith(QLatin1Char('*'));
            auto *box = tmpl2dialogsPart<QCheckBox>(options, QStringLiteral("cb%1").arg(k + 1));
            // A box that the dialog has disabled keeps its state; the star is then just cut from
            // the text.
            if (box->isEnabled())
                box->setChecked(right);
            tmpl2dialogsPart<QLineEdit>(options, QStringLiteral("e%1").arg(k + 1))->setText(right ? row.chopped(1) : row);
        }
        // click() does nothing on a disabled button. In the normal mode the rows must therefore
        // hold at least one text and one star, otherwise the dialog stays open.
        tmpl2dialogsPart<QPushButton>(options, QStringLiteral("okButton"))->click();
    };
}

// The generator's fields set, then OK; the message boxes answered with OK.
ModalAnswerer::Answer tmpl2dialogsGenerate(const QString &count, const QString &maxSum)
{
    return [count, maxSum](QWidget *modal) {
        // The same function is called for the generator and for a message box that follows it, so
        // it first has to see which of the two is open.
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            box->accept();
            return;
        }
        auto *generator = qobject_cast<zt::Tmpl2GenMath *>(modal);
        if (!generator)
            return;
        tmpl2dialogsPart<QLineEdit>(generator, QStringLiteral("cntOfPieces"))->setText(count);
        // Addition is the one operation switched on, so the results of the examples are bounded by
        // maxSum alone.
        tmpl2dialogsPart<QPushButton>(generator, QStringLiteral("butPlus"))->click();
        tmpl2dialogsPart<QLineEdit>(generator, QStringLiteral("maxSum"))->setText(maxSum);
        tmpl2dialogsPart<QPushButton>(generator, QStringLiteral("okButton"))->click();
    };
}

// A file that cannot be opened reads as empty bytes, so a missing file shows up as a failed
// comparison and not as a crash.
QByteArray tmpl2dialogsRead(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// The members are the state shared by the cases: the exercise folder and its configuration file,
// renewed before each case, and two logs that the hooks set in initTestCase() write to.
class TestTmpl2Dialogs : public QObject {
    Q_OBJECT

    QString m_folder;
    // The file that the dialogs and the wizard read and write when they are given the folder
    // swf/user_swf/exc0001 and the page tmpl2.html.
    QString m_config;
    // Addresses passed to the replaced preview shower, in order; no player window is opened.
    QList<QUrl> m_previews;
    QStringList m_help;

    // Selects the editor range [from, to).
    static void select(QTextEdit *edit, int from, int to)
    {
        // textCursor() returns a copy, so the selection takes effect only when it is set back.
        // Equal ends give a bare cursor without a selection, which many cases use to point at a
        // place.
        QTextCursor cursor = edit->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        edit->setTextCursor(cursor);
    }

private slots:
    void initTestCase()
    {
        // The three hooks are set once for the whole run and capture this object, so the cases
        // share its logs and init() has to empty them.
        zt::setHelpPageHandler([this](const QString &page) { m_help << page; });
        zt::ConfigDialogFrame::setPreviewShowerForTest([this](const QUrl &url, QWidget *) { m_previews << url; });
        // Builds an address without a running server. For the kind "tmpl2" the result ends in
        // /0tmpl2/d.zt/ followed by the path, which is what the preview check in
        // gapsInTheConfigurator() looks for.
        zt::setLocalServerUrlProvider([](int, const QString &kind, const QString &path) {
            return QStringLiteral("http://127.0.0.1:1/0") + kind + QStringLiteral("/d.zt/") + path;
        });
    }

    void init()
    {
        // A fresh document folder means that no configuration file is left over from the case
        // before; an old one would be read by the dialog as an existing exercise.
        const QString document = TestEnv::freshDir(QStringLiteral("doc"));
        zt::setCurrentDocumentDir(document, 0);
        m_folder = document + QStringLiteral("/swf/user_swf/exc0001");
        m_config = m_folder + QStringLiteral("/tmpl2_sample.xml");
        QVERIFY(QDir().mkpath(m_folder));
        m_previews.clear();
        m_help.clear();
        zt::prefs().setFlag(zt::PrefTabletOpt, false);
        // Removes the constant draw that examplesKeepTheirRules() leaves behind, so that the later
        // cases generate examples normally.
        zt::setMathDrawForTest({});
    }

    void choicesTextsAndOk()
    {
        GapChoiceList list;
        zt::Tmpl2Options options(&list, nullptr, false);
        QCOMPARE(options.findChildren<QLineEdit *>().size(), 10);
        auto *ok = tmpl2dialogsPart<QPushButton>(&options, QStringLiteral("okButton"));
        QVERIFY(!ok->isEnabled());
        auto *e3 = tmpl2dialogsPart<QLineEdit>(&options, QStringLiteral("e3"));
        // Semicolon and bar separate the parts of an option code, so neither may get into a
        // choice. Typed at position 1 of "ab", both turn into colons: the text becomes a::b and
        // the cursor moves on to 3.
        e3->setText(QStringLiteral("ab"));
        e3->setCursorPosition(1);
        QTest::keyClicks(e3, QStringLiteral(";|"));
        QCOMPARE(e3->text(), QStringLiteral("a::b"));
        QCOMPARE(e3->cursorPosition(), 3);
        // A text and a checked box, in different rows, enable OK.
        QVERIFY(!ok->isEnabled());
        tmpl2dialogsPart<QCheckBox>(&options, QStringLiteral("cb7"))->setChecked(true);
        QVERIFY(ok->isEnabled());
        options.show();
        QTest::keyClick(&options, Qt::Key_F1);
        QCOMPARE(m_help, QStringList{QStringLiteral("pages/instmpl2cfg.html#rv")});
    }

    // The columns are the list before, whether the dialog edits the right choices only, the rows
    // typed in, the texts the dialog showed at the start, and the list after OK.
    void choicesWrittenBack_data()
    {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("onlyRight");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("result");
        // An empty row between two used ones stays as an empty choice, while the empty rows after
        // the last used one are dropped.
        QTest::newRow("normal, empty row kept") << QStringList() << false << QStringList{"a*", "", "b"}
                                                << QStringList() << QStringList{"a*", "", "b"};
        // A checked box alone makes a row count as used: the second row has no text, yet it is
        // kept as a right empty choice.
        QTest::newRow("normal, checked empty last row") << QStringList{"x"} << false << QStringList{"a", "*"}
                                                        << QStringList{"x"} << QStringList{"a", "*"};
        // The rows show a, b and c; x and y stay hidden. A and B take the places of a and b
        // between the wrong choices, and c disappears because its row was left empty.
        QTest::newRow("right only, wrong kept") << QStringList{"x", "a*", "y", "b*", "c*"} << true
                                                << QStringList{"A*", "B*"} << QStringList{"a", "b", "c"}
                                                << QStringList{"x", "A*", "y", "B*"};
        // There is one right choice to replace. A takes its place, and B and C, having no place of
        // their own, go to the end of the list.
        QTest::newRow("right only, appended") << QStringList{"x", "a*"} << true << QStringList{"A*", "B*", "C*"}
                                              << QStringList{"a"} << QStringList{"x", "A*", "B*", "C*"};
        QTest::newRow("right only, empty middle") << QStringList() << true << QStringList{"A*", "*", "C*"}
                                                  << QStringList() << QStringList{"A*", "*", "C*"};
        // A file may give a gap more choices than the ten rows show: OK keeps
        // those the rows did not show.
        QStringList twelve;
        for (int k = 1; k <= 12; ++k)
            twelve << QStringLiteral("c%1").arg(k) + (k == 1 ? QStringLiteral("*") : QString());
        // The ten visible rows with the second one changed. After OK the list must be these ten
        // followed by c11 and c12, which no row showed.
        QStringList edited = twelve.mid(0, 10);
        edited[1] = QStringLiteral("X");
        QTest::newRow("normal, choices beyond the rows kept")
            << twelve << false << edited << QStringList(twelve.mid(0, 10)).replaceInStrings("*", "")
            << edited + twelve.mid(10);
        // One wrong choice and twelve right ones. The rows show r1 to r10, and just two are filled
        // in again: r3 to r10 are dropped as emptied rows, while r11 and r12 were out of sight and
        // must survive.
        QStringList rights{QStringLiteral("w")};
        for (int k = 1; k <= 12; ++k)
            rights << QStringLiteral("r%1*").arg(k);
        QStringList shownRights;
        for (int k = 1; k <= 10; ++k)
            shownRights << QStringLiteral("r%1").arg(k);
        QTest::newRow("right only, rights beyond the rows kept")
            << rights << true << QStringList{"A*", "B*"} << shownRights
            << QStringList{"w", "A*", "B*", "r11*", "r12*"};
    }

    void choicesWrittenBack()
    {
        QFETCH(QStringList, list);
        QFETCH(bool, onlyRight);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, result);
        GapChoiceList choices = tmpl2dialogsList(list);
        {
            // The dialog works on the list through a pointer. The block ends its life before the
            // choices are compared and freed.
            zt::Tmpl2Options options(&choices, nullptr, onlyRight);
            QStringList texts;
            for (int k = 1; k <= 10; ++k) {
                const QString text = tmpl2dialogsPart<QLineEdit>(&options, QStringLiteral("e%1").arg(k))->text();
                if (!text.isEmpty())
                    texts << text;
            }
            QCOMPARE(texts, shown);
            QCOMPARE(options.windowTitle(), onlyRight ? QStringLiteral("Správné možnosti") : QStringLiteral("Volby"));
            // exec() blocks until the dialog closes, so the answerer has to be in place before it
            // is called.
            ModalAnswerer answer(tmpl2dialogsFillChoices(rows));
            QCOMPARE(options.exec(), int(QDialog::Accepted));
        }
        QCOMPARE(tmpl2dialogsChoices(choices), result);
        zt::deleteGapChoices(choices);
    }

    void choicesCancelledLeaveTheList()
    {
        // The semicolon is already replaced in the text shown at opening. Since the list is
        // written on OK alone, cancelling must leave the stored text with its semicolon.
        GapChoiceList choices = tmpl2dialogsList({QStringLiteral("a;b*")});
        {
            zt::Tmpl2Options options(&choices, nullptr, false);
            QCOMPARE(tmpl2dialogsPart<QLineEdit>(&options, QStringLiteral("e1"))->text(), QStringLiteral("a:b"));
            options.reject();
        }
        QCOMPARE(tmpl2dialogsChoices(choices), QStringList{QStringLiteral("a;b*")});
        zt::deleteGapChoices(choices);
    }

    void generatorRefuses_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("operation");
        QTest::addColumn<QString>("message");
        QTest::newRow("no count") << "" << true << "Zadejte, prosím, nenulový počet příkladů.";
        QTest::newRow("count 0") << "0" << true << "Zadejte, prosím, nenulový počet příkladů.";
        // 1001 is the first count above the limit. The dialog refuses it, whereas
        // generateExamples() called directly cuts larger counts down to 1000.
        QTest::newRow("too many") << "1001" << true << "Počet příkladů může být nejvýše 1000.";
        QTest::newRow("no operation") << "5" << false << "Vyberte, prosím, alespoň jednu početní operaci.";
    }

    void generatorRefuses()
    {
        QFETCH(QString, count);
        QFETCH(bool, operation);
        QFETCH(QString, message);
        zt::Tmpl2GenMath generator;
        generator.show();
        tmpl2dialogsPart<QLineEdit>(&generator, QStringLiteral("cntOfPieces"))->setText(count);
        // The operation button works as a switch, and the fields with its limits are enabled along
        // with it, which the next check uses.
        if (operation)
            tmpl2dialogsPart<QPushButton>(&generator, QStringLiteral("butDiv"))->click();
        QCOMPARE(tmpl2dialogsPart<QLineEdit>(&generator, QStringLiteral("maxDividend"))->isEnabled(), operation);
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        tmpl2dialogsPart<QPushButton>(&generator, QStringLiteral("okButton"))->click();
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Chyba")});
        QCOMPARE(answer.texts(), QStringList{message});
        // A dialog that has not been finished also reports Rejected, so the result alone would
        // prove little; being still visible shows that OK did not close it.
        QVERIFY(generator.isVisible());
        QCOMPARE(generator.result(), int(QDialog::Rejected));
    }

    void examplesKeepTheirRules()
    {
        // A fixed seed makes a failing run repeatable, and 400 examples for each setting give rare
        // combinations a chance to turn up.
        std::srand(7);
        zt::MathSettings s;
        s.count = 400;
        s.plus = true;
        for (int max : {9, 100}) {
            s.maxSum = max;
            for (const zt::MathExample &e : zt::generateExamples(s)) {
                QCOMPARE(e.op, '+');
                // The smallest sum depends on the limit: up to 9 the sums start at 1, up to 100
                // they start at 10, so one-digit sums do not appear there.
                QVERIFY(e.result >= (max == 9 ? 1 : 10) && e.result <= max);
                QCOMPARE(e.first + e.second, e.result);
            }
        }
        s.plus = false;
        s.div = true;
        s.maxDividend = 50;
        s.maxDivisor = 7;
        for (bool zero : {true, false}) {
            s.useZero = zero;
            for (const zt::MathExample &e : zt::generateExamples(s)) {
                // The division has to come out without a remainder, for example 42 : 7 = 6 with 7
                // * 6 = 42. The divisor is not zero under either setting; useZero concerns the
                // dividend.
                QVERIFY(e.second > 0 && e.second <= 7);
                QCOMPARE(e.second * e.result, e.first);
                QVERIFY(e.first <= 50);
                QVERIFY(zero || e.first > 0);
            }
        }
        s.useZero = false;
        // With zero forbidden and a largest dividend of 0 no example fits the limits. The
        // generator then falls back to 1 : 1 = 1 instead of searching without end.
        s.maxDividend = 0;
        for (const zt::MathExample &e : zt::generateExamples(s))
            QVERIFY(e.first == 1 && e.second == 1 && e.result == 1);
        // Subtraction without negative results, multiplication within its product.
        s.div = false;
        s.minus = true;
        s.mul = true;
        s.negResults = false;
        s.maxMinuend = 20;
        s.maxProduct = 100;
        s.maxFactors = 10;
        // The settings object is reused, so division had to be switched off first. Collecting the
        // signs shows that both chosen operations really occur and no other; the dot stands for
        // multiplication.
        QSet<char> ops;
        for (const zt::MathExample &e : zt::generateExamples(s)) {
            ops << e.op;
            if (e.op == '-')
                QVERIFY(e.result >= 0 && e.first - e.second == e.result && e.first <= 20);
            else
                QVERIFY(e.first * e.second == e.result && e.result <= 100);
        }
        // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
        // comma inside the braces.
        QCOMPARE(ops, (QSet<char>{'-', '.'}));
        // The count is capped, and the draws are 15 bits of the generator.
        s.count = 5000;
        QCOMPARE(zt::generateExamples(s).size(), 1000);
        // The replaced draw returns 31 set bits, of which mathSmallDraw() must keep the low 15,
        // that is 32767. The replacement stays in force until the next init().
        zt::setMathDrawForTest([] { return 0x7FFFFFFF; });
        QCOMPARE(zt::mathSmallDraw(), 0x7FFF);
    }

    // A new gap starts from a copy of the last edited gap's choices, not from
    // the selected text, in every mode: accepted unchanged, it shows the last
    // gap's right choice. The first gap starts from its selected text.
    void aNewGapStartsFromTheLastGap_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QString>("text");
        QTest::newRow("Volby") << 0 << QStringList{"byl*", "x", "y"} << "byl byl byl";
        QTest::newRow("Doplňování") << 1 << QStringList{"byl*", "bil*"} << "byl byl byl";
        // The right choice is the second one here, so the text shown must follow the right flag
        // and not the first row.
        QTest::newRow("Rolety") << 2 << QStringList{"x", "byl*"} << "byl byl byl";
    }

    void aNewGapStartsFromTheLastGap()
    {
        QFETCH(int, mode);
        QFETCH(QStringList, first);
        QFETCH(QString, text);
        zt::Tmpl2Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl2.html"));
        wizard.show();
        // Two steps lead from the start page, number 0, to page 2 with the text and its gaps.
        wizard.next();
        wizard.next();
        auto *edit = tmpl2dialogsPart<QTextEdit>(&wizard, QStringLiteral("question"));
        auto *set = tmpl2dialogsPart<QPushButton>(&wizard, QStringLiteral("btnSet"));
        tmpl2dialogsPart<QComboBox>(&wizard, QStringLiteral("mode"))->setCurrentIndex(mode);
        zt::Tmpl2GapEditor *gaps = wizard.questionsPage()->gapEditor();
        // The words lie at 0 to 3, 4 to 7 and 8 to 11. Each is replaced by "byl", which is just as
        // long, so the later ranges still fit after the earlier gaps are made.
        edit->setPlainText(QStringLiteral("byl bil bel"));
        // The first gap's dialog starts with the selected word alone.
        select(edit, 0, 3);
        QStringList offered;
        {
            ModalAnswerer answer([&offered, first](QWidget *modal) {
                // The texts offered have to be read before the rows are filled in, since filling
                // overwrites them.
                offered << tmpl2dialogsPart<QLineEdit>(modal, QStringLiteral("e1"))->text()
                        << tmpl2dialogsPart<QLineEdit>(modal, QStringLiteral("e2"))->text();
                tmpl2dialogsFillChoices(first)(modal);
            });
            set->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(offered, (QStringList{"byl", ""}));
        const auto acceptUnchanged = [&](int from, int to) {
            select(edit, from, to);
            // Accepts the dialog without touching any row, so whatever ends up in the new gap is
            // what the dialog offered.
            ModalAnswerer answer([](QWidget *modal) { qobject_cast<QDialog *>(modal)->accept(); });
            set->click();
            QCOMPARE(answer.answered(), 1);
        };
        acceptUnchanged(4, 7);
        acceptUnchanged(8, 11);
        // Three lists, not one shared by three links: each gap gets its own list, equal in content
        // to the first.
        QCOMPARE(gaps->gapLists().size(), 3);
        for (const GapChoiceList *list : gaps->gapLists())
            QCOMPARE(tmpl2dialogsChoices(*list), first);
        QCOMPARE(edit->toPlainText(), text);
        QCOMPARE(gaps->lastGap(), 2);
    }

    void gapsInTheConfigurator()
    {
        zt::Tmpl2Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl2.html"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Konfigurátor doplňovacího cvičení"));
        auto *edit = tmpl2dialogsPart<QTextEdit>(&dialog, QStringLiteral("textEdit"));
        auto *set = tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("zadatButton"));
        auto *reset = tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("zrusitButton"));
        auto *save = tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("saveButton"));
        auto *mode = tmpl2dialogsPart<QComboBox>(&dialog, QStringLiteral("mode"));
        // Saving needs at least one gap; the button is enabled as soon as the first one is made
        // below.
        QVERIFY(!save->isEnabled());
        zt::Tmpl2GapEditor *gaps = dialog.gapEditor();
        // The positions used below: "Praha" 0 to 5, "je" 6 to 8, two blanks, "hlavní" 10 to 16,
        // "město" 17 to 22.
        edit->setPlainText(QStringLiteral("Praha je  hlavní město"));

        // A bare cursor in plain text finds nothing; a selection loses its blanks.
        select(edit, 3, 3);
        QVERIFY(!set->isEnabled());
        // The selection starts on the two blanks and must shrink to 10 to 16. The selection 8 to
        // 10 below consists of blanks alone, so nothing is left of it and no gap can be made.
        select(edit, 8, 16);
        QCOMPARE(gaps->selStart(), 10);
        QCOMPARE(gaps->selEnd(), 16);
        QCOMPARE(gaps->selText(), QStringLiteral("hlavní"));
        QVERIFY(set->isEnabled());
        QVERIFY(!reset->isEnabled());
        select(edit, 8, 10);
        QVERIFY(!set->isEnabled());

        // "Zadat volby": the word right, two wrong choices.
        select(edit, 17, 22);
        {
            ModalAnswerer answer(tmpl2dialogsFillChoices({QStringLiteral("město*"), QStringLiteral("vesnice"),
                                                          QStringLiteral("obec")}));
            set->click();
            QCOMPARE(answer.answered(), 1);
        }
        QCOMPARE(gaps->gapLists().size(), 1);
        QCOMPARE(tmpl2dialogsChoices(*gaps->gapLists().at(0)), (QStringList{"město*", "vesnice", "obec"}));
        // The number in the link is the index of the gap's list, which is how a later click on the
        // link finds its choices.
        QVERIFY(edit->toHtml().contains(QStringLiteral("<a href=\"0\">")));
        QVERIFY(save->isEnabled());

        // A bare cursor inside the link, or at its end, takes the whole link.
        for (int at : {19, 17, 22}) {
            // Called directly, without moving the editor's cursor. Both edges, 17 and 22, count as
            // part of the gap.
            gaps->locateGap(at, at);
            QCOMPARE(gaps->selStart(), 17);
            QCOMPARE(gaps->selEnd(), 22);
            QCOMPARE(gaps->selGap(), 0);
        }
        select(edit, 19, 19);
        QVERIFY(set->isEnabled() && reset->isEnabled());

        // A second new gap starts from the last gap's choices; cancelled, it
        // changes nothing and takes no number.
        select(edit, 0, 5);
        {
            ModalAnswerer answer([](QWidget *modal) {
                auto *options = qobject_cast<zt::Tmpl2Options *>(modal);
                QVERIFY(options);
                QCOMPARE(tmpl2dialogsPart<QLineEdit>(options, QStringLiteral("e2"))->text(), QStringLiteral("vesnice"));
                options->reject();
            });
            set->click();
        }
        QCOMPARE(gaps->gapLists().size(), 1);
        QVERIFY(!edit->toHtml().contains(QStringLiteral("<a href=\"1\">")));

        // The context menu: none over plain text in this mode, "Změnit" and
        // "Zrušit" over the gap, which it selects.
        dialog.resize(700, 500);
        dialog.show();
        // cursorRect() gives usable places only once the dialog is laid out, so the menus are
        // tried on a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto menuAt = [&](int position) {
            QTextCursor at(edit->document());
            at.setPosition(position);
            // The caller owns the menu and gets null where there is none to offer; the pointer
            // frees it at the end of each use.
            return std::unique_ptr<QMenu>(gaps->contextMenuAt(edit->cursorRect(at).center()));
        };
        select(edit, 2, 2);
        QVERIFY(!menuAt(3));
        {
            const std::unique_ptr<QMenu> menu = menuAt(19);
            QVERIFY(menu);
            QCOMPARE(menu->actions(), (QList<QAction *>{gaps->changeAction(), gaps->cancelAction()}));
            QVERIFY(gaps->cancelAction()->isEnabled());
            // Asking for the menu has moved the selection from 2 to the whole gap, and "Změnit"
            // below relies on that: it edits whatever is selected.
            QCOMPARE(edit->textCursor().selectionStart(), 17);
            QCOMPARE(edit->textCursor().selectionEnd(), 22);
        }

        // "Změnit" edits the gap in place.
        {
            // The list keeps its number and the link its place, while the text in the editor
            // follows the new right choice, from "město" to "Město".
            ModalAnswerer answer(tmpl2dialogsFillChoices({QStringLiteral("Město*"), QStringLiteral("obec")}));
            gaps->changeAction()->trigger();
        }
        QCOMPARE(gaps->gapLists().size(), 1);
        QCOMPARE(edit->toPlainText(), QStringLiteral("Praha je  hlavní Město"));

        // The mode: the typing mode shows "Potvrzovat" and shortens the buttons.
        auto *confirm = tmpl2dialogsPart<QCheckBox>(&dialog, QStringLiteral("cbConfirm"));
        QVERIFY(confirm->isHidden());
        mode->setCurrentIndex(1);
        QVERIFY(!confirm->isHidden());
        QCOMPARE(set->text(), QStringLiteral("Zadat"));
        mode->setCurrentIndex(2);
        QCOMPARE(reset->text(), QStringLiteral("Zrušit volby"));
        mode->setCurrentIndex(1);
        {
            // In the typing mode plain text offers the generator only.
            select(edit, 2, 2);
            const std::unique_ptr<QMenu> menu = menuAt(3);
            QVERIFY(menu);
            QCOMPARE(menu->actions().size(), 1);
            QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("Generuj"));
            QCOMPARE(menu->actions().at(0)->menu()->actions(), QList<QAction *>{gaps->mathAction()});
        }

        // "Matematika": examples at the cursor, each gap's result its right choice.
        QTextCursor end = edit->textCursor();
        // The examples go behind the existing text, so the first gap keeps its range 17 to 22 and
        // can still be reached at 19 afterwards.
        end.movePosition(QTextCursor::End);
        edit->setTextCursor(end);
        {
            ModalAnswerer answer(tmpl2dialogsGenerate(QStringLiteral("2"), QStringLiteral("9")));
            gaps->mathAction()->trigger();
        }
        // Two examples make two gaps, one for each result, added after the gap that was already
        // there. With the limit 9 the results lie between 1 and 9.
        QCOMPARE(gaps->gapLists().size(), 3);
        for (int k : {1, 2}) {
            const GapChoiceList &list = *gaps->gapLists().at(k);
            QCOMPARE(list.size(), 1);
            QVERIFY(list.at(0)->right);
            const int result = list.at(0)->text.toInt();
            QVERIFY(result >= 1 && result <= 9);
        }

        // "Zrušit volby" turns the gap back into its text.
        select(edit, 19, 19);
        // Cancelling removes the link but not the word, which stays as the last edit left it.
        reset->click();
        QVERIFY(!edit->toHtml().contains(QStringLiteral("<a href=\"0\">")));
        QVERIFY(edit->toPlainText().startsWith(QStringLiteral("Praha je  hlavní Město")));

        // "Náhled" writes the file and shows the player; OK writes and accepts.
        tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("prevButton"))->click();
        QCOMPARE(m_previews.size(), 1);
        QVERIFY(m_previews.at(0).toString().endsWith(QStringLiteral("/0tmpl2/d.zt/swf/user_swf/exc0001/tmpl2.html")));
        QVERIFY(QFile::exists(m_config));
        save->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        const QString text = QString::fromUtf8(tmpl2dialogsRead(m_config));
        // Three lists were made, but the codes are written for the links in the text. The
        // cancelled gap has no link any more, which leaves the two examples.
        QCOMPARE(text.count(QStringLiteral("<option code=\"T;")), 2);
        QVERIFY(text.contains(QStringLiteral("<keyb state=\"on\" />")));
        QVERIFY(text.contains(QStringLiteral("<header left=\"20\" top=\"10\" size=\"24\" width=\"800\" height=\"100\" "
                                             "color=\"#000000\" font=\"arial\" >Nadpis cvičení</header>")));
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\"")));
        QVERIFY(text.contains(QStringLiteral("background=\"bg3.png\"")));
        QVERIFY(text.contains(QStringLiteral("<font size=\"20\" ")));
    }

    void openedAgainAndFailedWrite()
    {
        {
            // The first dialog is gone before the second opens, so what the second one shows can
            // have come from the file alone.
            zt::Tmpl2Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl2.html"));
            auto *edit = tmpl2dialogsPart<QTextEdit>(&dialog, QStringLiteral("textEdit"));
            edit->setPlainText(QStringLiteral("Kos je pták"));
            tmpl2dialogsPart<QComboBox>(&dialog, QStringLiteral("fontSize"))->setCurrentText(QStringLiteral("33"));
            select(edit, 0, 3);
            ModalAnswerer answer(tmpl2dialogsFillChoices({QStringLiteral("Kos*"), QStringLiteral("Sova")}));
            tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("zadatButton"))->click();
            tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        const QByteArray written = tmpl2dialogsRead(m_config);
        zt::Tmpl2Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl2.html"));
        auto *save = tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("saveButton"));
        QVERIFY(save->isEnabled());
        QCOMPARE(tmpl2dialogsPart<QTextEdit>(&dialog, QStringLiteral("textEdit"))->toPlainText(),
                 QStringLiteral("Kos je pták"));
        QCOMPARE(tmpl2dialogsPart<QComboBox>(&dialog, QStringLiteral("fontSize"))->currentText(), QStringLiteral("33"));
        QCOMPARE(tmpl2dialogsChoices(*dialog.gapEditor()->gapLists().at(0)), (QStringList{"Kos*", "Sova"}));

        dialog.show();
        ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
        {
            // The limit holds inside this block alone: the write fails, and the message and the
            // old file are then checked under normal conditions.
            zt::test::FileSizeLimit limit(16);
            save->click();
        }
        QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        QVERIFY2(answer.texts().value(0).startsWith(QStringLiteral("Nemohu zapsat soubor ")
                                                    + QDir::toNativeSeparators(m_config) + QStringLiteral(":\n")),
                 qPrintable(answer.texts().value(0)));
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // A failed save must not cost the user the earlier exercise: the file is still the same
        // byte for byte.
        QCOMPARE(tmpl2dialogsRead(m_config), written);
    }

    void failedReadAsksBeforeOverwriting()
    {
        QFile file(m_config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The header and the font size come before the faulty code S;a;b, which has a part too
        // few. Both are therefore read before the reading fails, and the dialog must show them.
        file.write("<template><workspace><header>Kept</header><todo/><exercise><font size=\"30\"><question>"
                   "a <option code=\"S;a;b\" /></question></font></exercise></workspace></template>");
        file.close();
        const QByteArray before = tmpl2dialogsRead(m_config);
        // The message comes up inside the dialog's constructor, so the answerer has to exist
        // before it. It is held by a pointer to be removed early, before the answerers for the
        // question below are set up.
        auto read = std::make_unique<ModalAnswerer>(zt::test::clickButton(QMessageBox::Ok));
        zt::Tmpl2Dialog dialog(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl2.html"));
        QCOMPARE(read->texts(), QStringList{QStringLiteral("Neplatný code v tagu option.")});
        read.reset();
        QCOMPARE(tmpl2dialogsPart<QLineEdit>(&dialog, QStringLiteral("hdrText"))->text(), QStringLiteral("Kept"));
        QCOMPARE(tmpl2dialogsPart<QComboBox>(&dialog, QStringLiteral("fontSize"))->currentText(), QStringLiteral("30"));
        auto *edit = tmpl2dialogsPart<QTextEdit>(&dialog, QStringLiteral("textEdit"));
        // The link names list 0, but the failed reading left no list behind. That is why the file
        // written after "Yes" holds the empty code S;;; for this gap.
        edit->setHtml(QStringLiteral("<p><a href=\"0\">x</a></p>"));
        dialog.show();
        {
            // "No" cancels the saving as a whole: the dialog stays open and the file is unchanged.
            // The question comes again at the next attempt, where "Yes" lets it go through.
            ModalAnswerer no(zt::test::clickButton(QMessageBox::No));
            tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(no.texts(), QStringList{QStringLiteral("Přepsat konfiguraci?")});
        }
        QVERIFY(dialog.isVisible());
        QCOMPARE(tmpl2dialogsRead(m_config), before);
        {
            ModalAnswerer yes(zt::test::clickButton(QMessageBox::Yes));
            tmpl2dialogsPart<QPushButton>(&dialog, QStringLiteral("saveButton"))->click();
        }
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(tmpl2dialogsRead(m_config).contains("<option code=\"S;;;\" />"));
    }

    void wizardFinishedAtOnce()
    {
        zt::Tmpl2Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl2.html"));
        QCOMPARE(wizard.windowTitle(), QStringLiteral("Průvodce doplňovacím cvičením"));
        wizard.show();
        QList<int> visited{wizard.currentId()};
        while (wizard.currentId() != 4) {
            wizard.next();
            visited << wizard.currentId();
            // The pages between First and Last show their step picture.
            bool shown = false;
            // pixmap() returns a pointer that is null for a label with text, so it is tested
            // before the picture itself.
            for (const QLabel *label : wizard.currentPage()->findChildren<QLabel *>())
                shown = shown || (label->pixmap() && !label->pixmap()->isNull());
            QVERIFY2(shown == (wizard.currentId() != 4), qPrintable(QString::number(wizard.currentId())));
        }
        QCOMPARE(visited, (QList<int>{0, 1, 2, 3, 4}));
        // With the box checked, finishing would go on to open the configurator, as
        // wizardThenTheConfigurator() shows.
        tmpl2dialogsPart<QCheckBox>(&wizard, QStringLiteral("showConf"))->setChecked(false);
        // A failed write keeps it on its last page.
        {
            ModalAnswerer answer(zt::test::clickButton(QMessageBox::Ok));
            zt::test::FileSizeLimit limit(16);
            wizard.button(QWizard::FinishButton)->click();
            QCOMPARE(answer.titles(), QStringList{QStringLiteral("Zápis konf. souboru")});
        }
        QVERIFY(wizard.isVisible());
        QCOMPARE(wizard.currentId(), 4);
        // The limit is gone, so the same button now succeeds; the failed attempt has not used the
        // wizard up.
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = QString::fromUtf8(tmpl2dialogsRead(m_config));
        // The bracket directly after fill shows that neither a confirm nor a mode attribute is
        // written when nothing was chosen.
        QVERIFY(text.contains(QStringLiteral("background=\"bg1.png\" color=\"#ffffff\" varianta=\"A\" fill=\"on\">")));
        QVERIFY(text.contains(QStringLiteral("<font size=\"20\" ")));
        // The empty title in "arial" 24 pt black, the task at 18 pt black.
        QVERIFY(text.contains(QStringLiteral("<header left=\"20\" top=\"10\" size=\"24\" width=\"800\" height=\"100\" "
                                             "color=\"#000000\" font=\"arial\" ></header>")));
        // The task keeps the application's default font family, which differs between machines, so
        // it is asked for here and not spelled out.
        QVERIFY(text.contains(QStringLiteral("color=\"#000000\" font=\"") + QFont().family()
                              + QStringLiteral("\" size=\"18\" background=\"#ffffff\"></todo>")));
        QVERIFY(text.contains(QStringLiteral("<keyb state=\"off\" />")));
        QVERIFY(text.contains(QStringLiteral("<question></question>")));
    }

    void wizardThenTheConfigurator()
    {
        zt::Tmpl2Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl2.html"));
        wizard.show();
        wizard.next();
        wizard.next();
        auto *edit = tmpl2dialogsPart<QTextEdit>(&wizard, QStringLiteral("question"));
        edit->setPlainText(QStringLiteral("Kos"));
        select(edit, 0, 3);
        {
            ModalAnswerer answer(tmpl2dialogsFillChoices({QStringLiteral("Kos*")}));
            tmpl2dialogsPart<QPushButton>(&wizard, QStringLiteral("btnSet"))->click();
        }
        while (wizard.currentId() != 4)
            wizard.next();
        // The configurator opens on the file just written; cancelled, the
        // wizard still ends accepted.
        QString shown;
        // The configurator is opened from within the click on Finish, so its answerer has to be
        // ready before that click. An enabled save button shows that the gap was read back along
        // with the text.
        ModalAnswerer answer([&shown](QWidget *modal) {
            auto *dialog = qobject_cast<zt::Tmpl2Dialog *>(modal);
            QVERIFY(dialog);
            shown = tmpl2dialogsPart<QTextEdit>(dialog, QStringLiteral("textEdit"))->toPlainText();
            QVERIFY(tmpl2dialogsPart<QPushButton>(dialog, QStringLiteral("saveButton"))->isEnabled());
            dialog->reject();
        });
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(answer.answered(), 1);
        QCOMPARE(shown, QStringLiteral("Kos"));
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }

    void wizardGapsAndConfirm()
    {
        zt::Tmpl2Wizard wizard(false, QStringLiteral("swf/user_swf/exc0001"), QStringLiteral("tmpl2.html"));
        wizard.show();
        wizard.next();
        wizard.next();
        auto *edit = tmpl2dialogsPart<QTextEdit>(&wizard, QStringLiteral("question"));
        auto *mode = tmpl2dialogsPart<QComboBox>(&wizard, QStringLiteral("mode"));
        edit->setPlainText(QStringLiteral("Kos a sova"));
        mode->setCurrentIndex(1);
        // "sova" lies at 6 to 10 in "Kos a sova".
        select(edit, 6, 10);
        {
            ModalAnswerer answer(tmpl2dialogsFillChoices({QStringLiteral("sova*"), QStringLiteral("Sova*")}));
            tmpl2dialogsPart<QPushButton>(&wizard, QStringLiteral("btnSet"))->click();
            QCOMPARE(answer.answered(), 1);
        }
        wizard.next();
        auto *confirm = tmpl2dialogsPart<QCheckBox>(&wizard, QStringLiteral("confirm"));
        QVERIFY(confirm->isVisible());
        confirm->setChecked(true);
        // The mode is chosen on the page before, but its change reaches the page now shown: the
        // box is hidden for the choice mode and comes back for typing. Its check mark survives
        // this, as confirm="1" in the file proves.
        mode->setCurrentIndex(0);
        QVERIFY(!confirm->isVisible());
        mode->setCurrentIndex(1);
        wizard.next();
        tmpl2dialogsPart<QCheckBox>(&wizard, QStringLiteral("showConf"))->setChecked(false);
        wizard.button(QWizard::FinishButton)->click();
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
        const QString text = QString::fromUtf8(tmpl2dialogsRead(m_config));
        QVERIFY(text.contains(QStringLiteral(" confirm=\"1\">")));
        // Both spellings are right, so the part with the right answers and the part with all the
        // choices read the same: sova|Sova.
        QVERIFY(text.contains(QStringLiteral("<question>Kos a <option code=\"T;sova|Sova;sova|Sova\" /></question>")));
    }
};

ZT_TEST_MAIN(TestTmpl2Dialogs)
#include "tst_tmpl2dialogs.moc"
