// The crossword's player in the real web engine, served by the real local
// server process from fixture exercise folders, played as a pupil plays it:
// the rows shifted so that the secret-word letters form one column, the
// grid's place and size, letters filled in from the start and the cell of
// CH, the clue panel with its text or picture in the file's font, typing and
// moving with the keys, the judging without letter case but with accents,
// the evaluation with its counter and sounds, the secret word and the
// results, the solution, a new game, the help panel that opens by itself, a
// clue that holds markup, and a crossword made in the configurator played to
// its end from the file the configurator saved.

#include "support/localserverfixture.h"
#include "support/playerview.h"
#include "support/testenv.h"

#include "common/paths/documentpaths.h"
#include "common/webviews/loopbackserver.h"
#include "common/widgets/fileselect.h"
#include "net/localserver/localserversegment.h"
#include "templates/crossword/tmpl12dialog.h"
#include "templates/crossword/tmpl12lettersdialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <memory>

using namespace zt;
using zt::test::ModalAnswerer;
using zt::test::PlayerView;
using zt::test::TestEnv;

namespace {

QByteArray crosswordSample()
{
    QFile f(qEnvironmentVariable("ZT_TEST_DATA_DIR") + QStringLiteral("/players/tmpl12_sample.xml"));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The sample with its words replaced by the given word elements.
QByteArray crosswordWith(const QByteArray &words)
{
    QByteArray config = crosswordSample();
    const int from = config.indexOf("<word ");
    const int to = config.lastIndexOf("</word>") + int(qstrlen("</word>"));
    config.replace(from, to - from, words);
    return config;
}

// The picture the file dialog of the configurator chooses.
QString crosswordPicturePath;

QString crosswordChoosePicture(QWidget *, const QString &, const QString &, const QString &)
{
    return crosswordPicturePath;
}

} // namespace

class TestCrosswordPlayer : public QObject {
    Q_OBJECT

    QString m_folder;
    int m_next = 1;

    std::unique_ptr<PlayerView> play(const QByteArray &config)
    {
        auto v = test::playExerciseFolder(m_folder, QStringLiteral("exc%1").arg(m_next++, 4, 10, QLatin1Char('0')),
                                          QStringLiteral("tmpl12"), config);
        if (v) {
            v->view.setFocus();
            QApplication::setActiveWindow(&v->view);
        }
        return v;
    }

    template <typename T>
    T *part(QWidget &dialog, const QString &name)
    {
        T *widget = dialog.findChild<T *>(name);
        if (!widget)
            qWarning("no %s", qPrintable(name));
        return widget;
    }

    // A row typed into the table, its secret letter chosen and its clue text.
    void addWord(Tmpl12Dialog &dialog, const QString &typed, int secret, const QString &clue)
    {
        const int row = dialog.words().size();
        const QString n = QString::number(row);
        part<QPushButton>(dialog, QStringLiteral("addWordButton"))->click();
        auto *word = part<QLineEdit>(dialog, QStringLiteral("word_") + n);
        QVERIFY(word);
        QTest::keyClicks(word, typed);
        emit word->editingFinished();
        part<QComboBox>(dialog, QStringLiteral("order_") + n)->setCurrentIndex(secret);
        part<QLineEdit>(dialog, QStringLiteral("text_") + n)->setText(clue);
    }

    // "Nastav" of the row with the boxes of the given letters checked.
    void fillIn(Tmpl12Dialog &dialog, int row, const QList<int> &boxes)
    {
        ModalAnswerer answer([boxes](QWidget *modal) {
            auto *letters = qobject_cast<Tmpl12LettersDialog *>(modal);
            if (!letters)
                return;
            for (int box : boxes)
                letters->letterBoxes().at(box)->setChecked(true);
            letters->accept();
        });
        part<QPushButton>(dialog, QStringLiteral("letters_%1").arg(row))->click();
        QCOMPARE(answer.answered(), 1);
    }

    static QString cellSelector(int row, int cell)
    {
        return QStringLiteral(".zt-cell[data-row=\"%1\"][data-cell=\"%2\"]").arg(row).arg(cell);
    }
    // The letters of the row as shown, a dot for an empty cell.
    static QString rowText(PlayerView &v, int row)
    {
        return v.js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-cell[data-row=\"%1\"]'),"
                                   "function(c){return c.textContent||'.';}).join('')")
                        .arg(row))
            .toString();
    }
    // "row,cell" of the focused cell, empty when no cell has the focus.
    static QString focusedCell(PlayerView &v)
    {
        return v.js(QStringLiteral("(function(){var e=document.activeElement;"
                                   "return e&&e.hasAttribute('data-cell')?"
                                   "e.getAttribute('data-row')+','+e.getAttribute('data-cell'):'';})()"))
            .toString();
    }
    static QVariantList rect(PlayerView &v, const QString &selector)
    {
        return v.js(QStringLiteral("(function(){var r=document.querySelector(%1).getBoundingClientRect();"
                                   "return [Math.round(r.left),Math.round(r.top),Math.round(r.width),"
                                   "Math.round(r.height)];})()")
                        .arg(test::scriptLiteral(selector)))
            .toList();
    }
    static QString rowState(PlayerView &v, int row)
    {
        return v.js(QStringLiteral("document.querySelector('.zt-row[data-row=\"%1\"]').getAttribute('data-state')")
                        .arg(row))
            .toString();
    }
    static QString counter(PlayerView &v) { return test::elementText(v, QStringLiteral(".zt-counter")); }
    static void typeInto(PlayerView &v, int row, int cell, const QString &typed)
    {
        QVERIFY(v.click(cellSelector(row, cell)));
        QTRY_COMPARE(focusedCell(v), QStringLiteral("%1,%2").arg(row).arg(cell));
        QTest::keyClicks(&v.view, typed);
    }

private slots:
    void initTestCase()
    {
        if (!test::useStagedLocalServer())
            QSKIP("no staged program");
        m_folder = test::currentPlayerDocument(QStringLiteral("Křížovky"));
        QVERIFY(!m_folder.isEmpty());
    }

    void cleanupTestCase()
    {
        FileSelect::setOpenFileDialog(nullptr);
        dropLocalServerSegment();
        setLocalServerUrlProvider(nullptr);
    }

    // The sample: one row per word in file order, shifted so that E of PES
    // (char 2), T of CHATA (char 3, CH one cell) and E of LES (char 2) stand
    // in one marked column; the grid in its box at (10, 200), 740 x 560.
    void grid()
    {
        auto v = play(crosswordSample());
        QVERIFY(v);
        QCOMPARE(v->state(), QStringLiteral("ready"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-header")), QStringLiteral("Křížovka & tajenka"));
        QCOMPARE(v->count(QStringLiteral(".zt-row")), 3);
        QCOMPARE(v->count(QStringLiteral(".zt-cell[data-row=\"0\"]")), 3);
        QCOMPARE(v->count(QStringLiteral(".zt-cell[data-row=\"1\"]")), 4);
        QCOMPARE(v->count(QStringLiteral(".zt-cell[data-row=\"2\"]")), 3);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-cell[data-ch]').getAttribute('data-cell')"))
                     .toString(),
                 QStringLiteral("0"));
        QCOMPARE(v->js(QStringLiteral("[].map.call(document.querySelectorAll('.zt-secret'),function(c){"
                                      "return c.getAttribute('data-row')+':'+c.getAttribute('data-cell')+"
                                      "'@'+Math.round(c.getBoundingClientRect().left);}).join(' ')"))
                     .toString()
                     .remove(QRegularExpression(QStringLiteral("@\\d+"))),
                 QStringLiteral("0:1 1:2 2:1"));
        const QVariantList s0 = rect(*v, cellSelector(0, 1)), s1 = rect(*v, cellSelector(1, 2)),
                           s2 = rect(*v, cellSelector(2, 1));
        QCOMPARE(s0[0], s1[0]);
        QCOMPARE(s0[0], s2[0]);
        const int size = s0[2].toInt();
        QVERIFY(size >= 20 && size <= 48);
        // Rows one under the other; CHATA starts one cell further left.
        QCOMPARE(s1[1].toInt(), s0[1].toInt() + size);
        QCOMPARE(rect(*v, cellSelector(1, 0))[0].toInt(), rect(*v, cellSelector(0, 0))[0].toInt() - size);
        QCOMPARE(rect(*v, QStringLiteral(".zt-crossword")), (QVariantList{10, 200, 740, 560}));
        QCOMPARE(rect(*v, QStringLiteral(".zt-grid"))[1].toInt(), 200);
        // The clue panel above the grid, empty until a row is chosen.
        QCOMPARE(rect(*v, QStringLiteral(".zt-hint")), (QVariantList{10, 100, 740, 90}));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hint")), QString());
        QCOMPARE(rowText(*v, 0), QStringLiteral("..."));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        QVERIFY(!v->shown(QStringLiteral(".zt-secret-word")));
        QVERIFY(!v->shown(QStringLiteral(".zt-keyboard")));
    }

    // However many and long the words, the grid stays in its box, which
    // stands at the file's left; its cells are square and at most 48 wide.
    void limits_data()
    {
        QTest::addColumn<int>("words");
        QTest::addColumn<int>("letters");
        QTest::addColumn<int>("left");
        QTest::newRow("one letter") << 1 << 1 << 10;
        QTest::newRow("many rows") << 40 << 5 << 10;
        QTest::newRow("long words") << 4 << 40 << 60;
        QTest::newRow("many long words") << 60 << 40 << 0;
    }
    void limits()
    {
        QFETCH(int, words);
        QFETCH(int, letters);
        QFETCH(int, left);
        QByteArray list;
        for (int i = 0; i < words; ++i)
            list += "<word char=\"" + QByteArray::number(1 + (i * 7) % letters) + "\" txt=\"\" img=\"\">"
                    + QByteArray(letters, 'A' + i % 26) + "</word>";
        QByteArray config = crosswordWith(list);
        config.replace("<crossword left=\"10\"", "<crossword left=\"" + QByteArray::number(left) + "\"");
        auto v = play(config);
        QVERIFY(v);
        QCOMPARE(v->count(QStringLiteral(".zt-row")), words);
        QCOMPARE(rect(*v, QStringLiteral(".zt-crossword")), (QVariantList{left, 200, 740, 560}));
        const QVariantList g = rect(*v, QStringLiteral(".zt-grid"));
        QVERIFY(g[0].toInt() >= left && g[0].toInt() + g[2].toInt() <= left + 740);
        QVERIFY(g[1].toInt() == 200 && g[3].toInt() <= 560);
        const QVariantList c = rect(*v, cellSelector(words - 1, letters - 1));
        QCOMPARE(c[2], c[3]);
        QVERIFY(c[2].toInt() <= 48);
        QVERIFY(c[0].toInt() + c[2].toInt() <= left + 740 && c[1].toInt() + c[3].toInt() <= 760);
    }

    // "+" before a letter and a blank show filled in and take no typing; with
    // use_ch "true" CH is one cell, filled in too when marked; without it C
    // and H are two cells.
    void prefilled()
    {
        auto v = play(crosswordWith("<word char=\"2\" txt=\"\" img=\"\">P+ES</word>"
                                    "<word char=\"5\" txt=\"\" img=\"\">DOBRÝ DEN</word>"
                                    "<word char=\"2\" txt=\"\" img=\"\" use_ch=\"true\">+CHATA</word>"
                                    "<word char=\"1\" txt=\"\" img=\"\">CHATA</word>"));
        QVERIFY(v);
        QCOMPARE(rowText(*v, 0), QStringLiteral(".E."));
        QCOMPARE(rowText(*v, 1), QStringLiteral("........."));
        QCOMPARE(v->count(QStringLiteral(".zt-cell[data-row=\"1\"]")), 9);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('%1').className").arg(cellSelector(1, 5))).toString(),
                 QStringLiteral("zt-cell zt-fixed"));
        QCOMPARE(rowText(*v, 2), QStringLiteral("CH..."));
        QCOMPARE(v->count(QStringLiteral(".zt-cell[data-row=\"2\"]")), 4);
        QCOMPARE(v->count(QStringLiteral(".zt-cell[data-row=\"3\"]")), 5);
        QCOMPARE(v->count(QStringLiteral(".zt-fixed")), 3);
        QCOMPARE(v->count(QStringLiteral(".zt-fixed[tabindex]")), 0);
        // Typing passes over the filled-in letters.
        typeInto(*v, 0, 0, QStringLiteral("p"));
        QCOMPARE(focusedCell(*v), QStringLiteral("0,2"));
        QTest::keyClicks(&v->view, QStringLiteral("s"));
        QCOMPARE(rowText(*v, 0), QStringLiteral("PES"));
        typeInto(*v, 1, 4, QStringLiteral("yd"));
        QCOMPARE(rowText(*v, 1), QStringLiteral("....Y.D.."));
        // A press on a filled-in cell takes the row's first free cell.
        QVERIFY(v->click(cellSelector(2, 0)));
        QTRY_COMPARE(focusedCell(*v), QStringLiteral("2,1"));
    }

    // A click on a row, or the focus entering it, shows its clue text, or its
    // picture, in the hint element's font, size and colour.
    void clues()
    {
        QFile picture(m_folder + QStringLiteral("/swf/user_swf/exc0100/les.png"));
        QDir().mkpath(QFileInfo(picture).path());
        QImage green(60, 40, QImage::Format_RGB32);
        green.fill(QColor(0x2e, 0x8b, 0x57));
        QVERIFY(picture.open(QIODevice::WriteOnly) && green.save(&picture, "PNG"));
        picture.close();
        auto v = test::playExerciseFolder(m_folder, QStringLiteral("exc0100"), QStringLiteral("tmpl12"),
                                          crosswordSample());
        QVERIFY(v);
        QVERIFY(v->click(cellSelector(0, 0)));
        QTRY_COMPARE(test::elementText(*v, QStringLiteral(".zt-hint")), QStringLiteral("Štěká a hlídá dům."));
        QCOMPARE(v->js(QStringLiteral("(function(){var s=getComputedStyle(document.querySelector('.zt-hint'));"
                                      "return [s.fontFamily.split(',')[0],s.fontSize,s.color];})()"))
                     .toList(),
                 (QVariantList{QStringLiteral("'Liberation Serif'"), QStringLiteral("26px"),
                               QStringLiteral("rgb(18, 52, 86)")}));
        QVERIFY(!v->shown(QStringLiteral(".zt-hint-picture")));
        // Down moves the focus into the next row, to the A under P, and the
        // row shows its clue.
        v->key(Qt::Key_Down);
        QTRY_COMPARE(test::elementText(*v, QStringLiteral(".zt-hint")), QStringLiteral("Malý dům na horách."));
        QCOMPARE(focusedCell(*v), QStringLiteral("1,1"));
        // The picture clue: the picture in place of the text.
        QVERIFY(v->click(cellSelector(2, 2)));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-hint-picture")));
        QTRY_COMPARE(v->js(QStringLiteral("document.querySelector('.zt-hint-picture').naturalWidth")).toInt(), 60);
        QVERIFY(v->js(QStringLiteral("document.querySelector('.zt-hint-picture').src")).toString().endsWith(
            QStringLiteral("/swf/user_swf/exc0100/les.png")));
        QVERIFY(!v->shown(QStringLiteral(".zt-hint-text")));
        QVERIFY(v->click(cellSelector(0, 2)));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-hint-text")));
        QVERIFY(!v->shown(QStringLiteral(".zt-hint-picture")));

        // A picture outside the document or of another scheme is not
        // loaded, nor is one that is missing; the clue text stands in its
        // place.
        auto w = play(crosswordWith("<word char=\"1\" txt=\"Mimo\" img=\"../../../../../../etc/les.png\">A</word>"
                                    "<word char=\"1\" txt=\"Soubor\" img=\"file:///tmp/les.png\">B</word>"
                                    "<word char=\"1\" txt=\"Chybí\" img=\"chybi.png\">C</word>"));
        QVERIFY(w);
        const QStringList texts{QStringLiteral("Mimo"), QStringLiteral("Soubor"), QStringLiteral("Chybí")};
        for (int row = 0; row < 3; ++row) {
            QVERIFY(w->click(cellSelector(row, 0)));
            QTRY_COMPARE(test::elementText(*w, QStringLiteral(".zt-hint")), texts[row]);
            QVERIFY(!w->shown(QStringLiteral(".zt-hint-picture")));
            QCOMPARE(w->js(QStringLiteral("document.querySelector('.zt-hint-picture').hasAttribute('src')")).toBool(),
                     row == 2);
        }
    }

    // A clue and a word holding markup show it as text; the runtime's codes
    // format and "#" breaks the line.
    void markupAsText()
    {
        auto v = play(crosswordWith(
            "<word char=\"1\" txt=\"&lt;b&gt;tučně&lt;/b&gt; &lt;img src=x onerror=&quot;window.hit=1&quot;&gt;\" "
            "img=\"\">A&lt;I&gt;</word>"
            "<word char=\"1\" txt=\"[b]tučně[/b]#řádek\" img=\"\">B</word>"));
        QVERIFY(v);
        QVERIFY(v->click(cellSelector(0, 0)));
        QTRY_COMPARE(test::elementText(*v, QStringLiteral(".zt-hint")),
                     QStringLiteral("<b>tučně</b> <img src=x onerror=\"window.hit=1\">"));
        QCOMPARE(v->count(QStringLiteral(".zt-hint b, .zt-hint img:not(.zt-hint-picture), .zt-grid i")), 0);
        QCOMPARE(v->count(QStringLiteral(".zt-cell[data-row=\"0\"]")), 4);
        QVERIFY(v->click(QStringLiteral(".zt-resolve")));
        QTRY_COMPARE(rowText(*v, 0), QStringLiteral("A<I>"));
        QVERIFY(v->js(QStringLiteral("window.hit === undefined")).toBool());
        QVERIFY(v->click(QStringLiteral(".zt-resolve")));
        QVERIFY(v->click(cellSelector(1, 0)));
        QTRY_COMPARE(v->js(QStringLiteral("document.querySelector('.zt-hint-text').innerHTML")).toString(),
                     QStringLiteral("<b>tučně</b><br>řádek"));
    }

    // Letters fill the focused cell and move on to the next free one;
    // Backspace clears and moves back; Left and Right move in the row, Up
    // and Down to the nearest cell of the row above or below. In the cell of
    // CH, C then H gives CH; C then another letter leaves C and goes on.
    void typing()
    {
        auto v = play(crosswordSample());
        QVERIFY(v);
        typeInto(*v, 0, 0, QStringLiteral("pes"));
        QCOMPARE(rowText(*v, 0), QStringLiteral("PES"));
        QCOMPARE(focusedCell(*v), QStringLiteral("0,2"));
        v->key(Qt::Key_Backspace);
        QCOMPARE(rowText(*v, 0), QStringLiteral("PE."));
        QCOMPARE(focusedCell(*v), QStringLiteral("0,1"));
        v->key(Qt::Key_Backspace);
        QCOMPARE(rowText(*v, 0), QStringLiteral("P.."));
        QCOMPARE(focusedCell(*v), QStringLiteral("0,0"));
        // Backspace in an empty cell clears the one before it.
        v->key(Qt::Key_Right);
        QCOMPARE(focusedCell(*v), QStringLiteral("0,1"));
        v->key(Qt::Key_Backspace);
        QCOMPARE(rowText(*v, 0), QStringLiteral("..."));
        QCOMPARE(focusedCell(*v), QStringLiteral("0,0"));
        v->key(Qt::Key_Left);
        QCOMPARE(focusedCell(*v), QStringLiteral("0,0"));
        // Down from E (the secret column) lands on T, Up from there on E;
        // Down from the last row stays.
        v->key(Qt::Key_Right);
        v->key(Qt::Key_Down);
        QCOMPARE(focusedCell(*v), QStringLiteral("1,2"));
        v->key(Qt::Key_Down);
        QCOMPARE(focusedCell(*v), QStringLiteral("2,1"));
        v->key(Qt::Key_Down);
        QCOMPARE(focusedCell(*v), QStringLiteral("2,1"));
        v->key(Qt::Key_Up);
        v->key(Qt::Key_Up);
        QCOMPARE(focusedCell(*v), QStringLiteral("0,1"));

        typeInto(*v, 1, 0, QStringLiteral("c"));
        QCOMPARE(rowText(*v, 1), QStringLiteral("C..."));
        QCOMPARE(focusedCell(*v), QStringLiteral("1,0"));
        QTest::keyClicks(&v->view, QStringLiteral("h"));
        QCOMPARE(rowText(*v, 1), QStringLiteral("CH..."));
        QCOMPARE(focusedCell(*v), QStringLiteral("1,1"));
        typeInto(*v, 1, 0, QStringLiteral("cx"));
        QCOMPARE(rowText(*v, 1), QStringLiteral("CX.."));
        QCOMPARE(focusedCell(*v), QStringLiteral("1,2"));
        // Keys that are no letters leave the cells alone.
        QTest::keyClicks(&v->view, QStringLiteral("+ -"));
        QCOMPARE(rowText(*v, 1), QStringLiteral("CX.."));
    }

    // A complete row is right when its letters match without letter case,
    // accents counting; the on-screen keyboard gives the Czech letters.
    void judging_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("keyboard");
        QTest::addColumn<QString>("state");
        QTest::newRow("small letters") << "PES" << "pes" << "" << "right";
        QTest::newRow("capitals") << "PES" << "PES" << "" << "right";
        QTest::newRow("other letter") << "PES" << "PEZ" << "" << "wrong";
        QTest::newRow("accent kept") << "ŽÁK" << "k" << "žá" << "right";
        QTest::newRow("accent missing") << "ŽÁK" << "zak" << "" << "wrong";
        QTest::newRow("C is not Č") << "ČAS" << "cas" << "" << "wrong";
        QTest::newRow("CH in C and H") << "CHATA" << "chata" << "" << "right";
        QTest::newRow("incomplete") << "PES" << "pe" << "" << "";
    }
    void judging()
    {
        QFETCH(QString, word);
        QFETCH(QString, typed);
        QFETCH(QString, keyboard);
        QFETCH(QString, state);
        const bool ch = word.contains(QStringLiteral("CH"));
        auto v = play(crosswordWith("<word char=\"1\" txt=\"\" img=\"\"" + QByteArray(ch ? " use_ch=\"true\"" : "")
                                    + ">" + word.toUtf8() + "</word>"));
        QVERIFY(v);
        QVERIFY(v->click(cellSelector(0, 0)));
        QTRY_COMPARE(focusedCell(*v), QStringLiteral("0,0"));
        if (!keyboard.isEmpty()) {
            QVERIFY(v->click(QStringLiteral(".zt-keys-button")));
            QTRY_VERIFY(v->shown(QStringLiteral(".zt-keyboard")));
            QCOMPARE(v->count(QStringLiteral(".zt-keyboard .zt-key")), 16);
            // Under the buttons, clear of the grid and inside the stage.
            QVERIFY(v->js(QStringLiteral("(function(){var k=document.querySelector('.zt-keyboard')"
                                         ".getBoundingClientRect(),g=document.querySelector('.zt-crossword')"
                                         ".getBoundingClientRect(),b=document.querySelector('.zt-evaluate')"
                                         ".getBoundingClientRect();return k.left>=g.right&&k.top>=b.bottom&&"
                                         "k.right<=1024&&k.bottom<=768;})()"))
                        .toBool());
            for (const QChar c : keyboard)
                QVERIFY(v->click(QStringLiteral(".zt-key[data-letter=\"%1\"]").arg(c)));
        }
        QTest::keyClicks(&v->view, typed);
        if (!keyboard.isEmpty()) {
            QVERIFY(v->click(QStringLiteral(".zt-keys-button")));
            QTRY_VERIFY(!v->shown(QStringLiteral(".zt-keyboard")));
        }
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_COMPARE(rowState(*v, 0), state);
        QCOMPARE(counter(*v), QStringLiteral("Správně: %1Chyba: %2")
                                  .arg(state == QLatin1String("right") ? 1 : 0)
                                  .arg(state == QLatin1String("wrong") ? 1 : 0));
    }

    // The evaluation judges each complete row: a right one counts under
    // "Správně:" with the first sound, a wrong one under "Chyba:" with the
    // second; right rows stay, a wrong one takes new letters. When every row
    // is right the secret word and the results show.
    void evaluation()
    {
        auto v = play(crosswordSample());
        QVERIFY(v);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-evaluate")), QStringLiteral("Hotovo"));
        typeInto(*v, 0, 0, QStringLiteral("PES"));
        typeInto(*v, 1, 0, QStringLiteral("CHXTA"));
        QCOMPARE(rowText(*v, 1), QStringLiteral("CHXTA"));
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_COMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QCOMPARE(rowState(*v, 0), QStringLiteral("right"));
        QCOMPARE(rowState(*v, 1), QStringLiteral("wrong"));
        QCOMPARE(rowState(*v, 2), QString());
        QCOMPARE(test::soundPlays(*v, QStringLiteral("err.mp3")), 1);
        QCOMPARE(test::soundPlays(*v, QStringLiteral("ok.mp3")), 0);
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('%1')).backgroundColor")
                           .arg(cellSelector(1, 0)))
                     .toString(),
                 QStringLiteral("rgb(246, 179, 168)"));
        // A right row takes no more letters.
        typeInto(*v, 0, 0, QStringLiteral("x"));
        QCOMPARE(rowText(*v, 0), QStringLiteral("PES"));
        // Mending the wrong row takes its mark away.
        typeInto(*v, 1, 1, QStringLiteral("a"));
        QCOMPARE(rowState(*v, 1), QString());
        // Evaluated again: the error found before still counts.
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_COMPARE(counter(*v), QStringLiteral("Správně: 2Chyba: 1"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("ok.mp3")), 1);
        QVERIFY(!v->shown(QStringLiteral(".zt-final")));
        QVERIFY(!v->shown(QStringLiteral(".zt-secret-word")));

        typeInto(*v, 2, 0, QStringLiteral("les"));
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 3Chyba: 1"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("ok.mp3")), 2);
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerHTML")).toString(),
                 QStringLiteral("Výsledky<br>Tajenka: ETE"));
        QVERIFY(v->shown(QStringLiteral(".zt-secret-word")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-secret-word")), QStringLiteral("Tajenka: ETE"));
        // Pressed again: nothing more is counted or played.
        v->key(Qt::Key_Escape);
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-final")));
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("ok.mp3")), 2);
    }

    // The solution button fills every word in and takes no typing, pressed
    // again the pupil's letters come back; the new game clears the grid.
    void solutionAndNewGame()
    {
        auto v = play(crosswordSample());
        QVERIFY(v);
        typeInto(*v, 0, 0, QStringLiteral("pe"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-resolve")), QStringLiteral("Ukázat"));
        QVERIFY(v->click(QStringLiteral(".zt-resolve")));
        QTRY_COMPARE(rowText(*v, 0), QStringLiteral("PES"));
        QCOMPARE(rowText(*v, 1), QStringLiteral("CHATA"));
        QCOMPARE(rowText(*v, 2), QStringLiteral("LES"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-resolve")), QStringLiteral("Skrýt"));
        typeInto(*v, 2, 0, QStringLiteral("x"));
        QCOMPARE(rowText(*v, 2), QStringLiteral("LES"));
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QCOMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        QVERIFY(v->click(QStringLiteral(".zt-resolve")));
        QTRY_COMPARE(rowText(*v, 0), QStringLiteral("PE."));
        QCOMPARE(rowText(*v, 2), QStringLiteral("..."));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-resolve")), QStringLiteral("Ukázat"));

        typeInto(*v, 0, 2, QStringLiteral("s"));
        typeInto(*v, 1, 0, QStringLiteral("chyta"));
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_COMPARE(counter(*v), QStringLiteral("Správně: 1Chyba: 1"));
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Znovu\"]")));
        QTRY_COMPARE(counter(*v), QStringLiteral("Správně: 0Chyba: 0"));
        QCOMPARE(rowText(*v, 0), QStringLiteral("..."));
        QCOMPARE(rowText(*v, 1), QStringLiteral("...."));
        QCOMPARE(v->count(QStringLiteral(".zt-row.zt-right, .zt-row.zt-wrong")), 0);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hint")), QString());
        typeInto(*v, 0, 0, QStringLiteral("pes"));
        QCOMPARE(rowText(*v, 0), QStringLiteral("PES"));
    }

    // Without a key or press for hlp_time seconds the help panel opens by
    // itself; presses reach the grid through it, and the pupil's key closes
    // it.
    void helpAfterDelay()
    {
        QElapsedTimer since;
        since.start();
        auto v = play(crosswordSample().replace("hlp_time=\"3\"", "hlp_time=\"2\""));
        QVERIFY(v);
        QTRY_VERIFY_WITH_TIMEOUT(v->shown(QStringLiteral(".zt-help")), 10000);
        QVERIFY(since.elapsed() >= 2000);
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-help-text")).left(42),
                 QStringLiteral("Doplňte chybějící slova a vyřešte tajenku."));
        QVERIFY(v->click(QStringLiteral(".zt-counter")));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-help")));
        // The help button still opens it as before.
        QVERIFY(v->click(QStringLiteral(".zt-control[aria-label=\"Nápověda\"]")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-help")));
        v->key(Qt::Key_Escape);
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-help")));

        auto w = play(crosswordSample().replace("hlp_time=\"3\"", "hlp_time=\"1\""));
        QVERIFY(w);
        QTRY_VERIFY_WITH_TIMEOUT(w->shown(QStringLiteral(".zt-help")), 10000);
        typeInto(*w, 0, 0, QStringLiteral("p"));
        QTRY_VERIFY(!w->shown(QStringLiteral(".zt-help")));
        QCOMPARE(rowText(*w, 0), QStringLiteral("P.."));
    }

    // The crossword as the teacher makes it in "Konfigurátor křížovky",
    // played from the file the configurator saved: PES with a clue text
    // holding quotes and "&", CHATA with its CH (filled in by the
    // configurator) and its last A filled in through "Nastav", LES with its L
    // filled in and a clue picture chosen through the file dialog. The pupil
    // sees the filled-in letters, the secret letters in one column, each clue
    // in the configurator's hint font, the help panel after the
    // configurator's delay, and with every row right the secret word and the
    // final message.
    void madeInTheConfiguratorPlayedToTheEnd()
    {
        crosswordPicturePath = TestEnv::freshDir(QStringLiteral("obrazky")) + QStringLiteral("/les.png");
        QImage picture(120, 70, QImage::Format_RGB32);
        picture.fill(QColor(0x2e, 0x8b, 0x57));
        QVERIFY(picture.save(crosswordPicturePath));
        FileSelect::setOpenFileDialog(crosswordChoosePicture);
        const QString exercise = QStringLiteral("swf/user_swf/exc0200");
        QVERIFY(QDir().mkpath(m_folder + QLatin1Char('/') + exercise));
        {
            Tmpl12Dialog dialog(false, exercise, QStringLiteral("tmpl12.html"));
            dialog.show();
            addWord(dialog, QStringLiteral("pes"), 1, QStringLiteral("Štěká & \"hlídá\""));
            addWord(dialog, QStringLiteral("chata"), 2, QStringLiteral("Malý dům"));
            fillIn(dialog, 1, {3});
            addWord(dialog, QStringLiteral("les"), 1, QStringLiteral("Hodně stromů"));
            fillIn(dialog, 2, {0});
            part<QToolButton>(dialog, QStringLiteral("imageSelect_2"))->click();
            QVERIFY(!part<QLineEdit>(dialog, QStringLiteral("imagePath_2"))->text().isEmpty());
            part<QPushButton>(dialog, QStringLiteral("saveButton"))->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QFile saved(m_folder + QLatin1Char('/') + exercise + QStringLiteral("/tmpl12_sample.xml"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        const QByteArray config = saved.readAll();
        saved.close();
        QVERIFY2(config.contains(" use_ch=\"true\">+CHAT+A</word>"), config.constData());

        QElapsedTimer since;
        since.start();
        FileSelect::setOpenFileDialog(nullptr);
        auto v = test::playExerciseFolder(m_folder, QStringLiteral("exc0200"), QStringLiteral("tmpl12"), config);
        QVERIFY(v);
        QTRY_COMPARE(v->state(), QStringLiteral("ready"));
        v->view.setFocus();
        QApplication::setActiveWindow(&v->view);

        // The filled-in letters, CH one cell, the secret letters E, T, E in one column.
        QCOMPARE(rowText(*v, 0), QStringLiteral("..."));
        QCOMPARE(rowText(*v, 1), QStringLiteral("CH..A"));
        QCOMPARE(v->count(QStringLiteral(".zt-cell[data-row=\"1\"]")), 4);
        QCOMPARE(rowText(*v, 2), QStringLiteral("L.."));
        const int column = rect(*v, cellSelector(0, 1)).value(0).toInt();
        QCOMPARE(rect(*v, cellSelector(1, 2)).value(0).toInt(), column);
        QCOMPARE(rect(*v, cellSelector(2, 1)).value(0).toInt(), column);
        QCOMPARE(v->count(QStringLiteral(".zt-secret")), 3);

        // The help panel after the configurator's delay of three seconds.
        QTRY_VERIFY_WITH_TIMEOUT(v->shown(QStringLiteral(".zt-help")), 10000);
        QVERIFY(since.elapsed() >= 3000);

        // The clues: the text as typed, in the hint font; the picture.
        typeInto(*v, 0, 0, QStringLiteral("pes"));
        QTRY_VERIFY(!v->shown(QStringLiteral(".zt-help")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hint")), QStringLiteral("Štěká & \"hlídá\""));
        QCOMPARE(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-hint')).fontSize")).toString(),
                 QStringLiteral("20px"));
        QVERIFY(v->js(QStringLiteral("getComputedStyle(document.querySelector('.zt-hint')).fontFamily"))
                    .toString()
                    .contains(QStringLiteral("Arial")));
        typeInto(*v, 1, 1, QStringLiteral("at"));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-hint")), QStringLiteral("Malý dům"));
        typeInto(*v, 2, 1, QStringLiteral("es"));
        QTRY_VERIFY(v->js(QStringLiteral("(function(){var p=document.querySelector('.zt-hint-picture');"
                                         "return p.style.display!=='none'&&p.complete&&p.naturalHeight===70;})()"))
                        .toBool());
        QCOMPARE(rowText(*v, 0), QStringLiteral("PES"));
        QCOMPARE(rowText(*v, 1), QStringLiteral("CHATA"));
        QCOMPARE(rowText(*v, 2), QStringLiteral("LES"));

        // Every row right: the secret word and the final message.
        QVERIFY(v->click(QStringLiteral(".zt-evaluate")));
        QTRY_VERIFY(v->shown(QStringLiteral(".zt-final")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-counter")), QStringLiteral("Správně: 3Chyba: 0"));
        QCOMPARE(v->js(QStringLiteral("document.querySelector('.zt-final').innerHTML")).toString(),
                 QStringLiteral("Výsledky<br>Tajenka: ETE"));
        QVERIFY(v->shown(QStringLiteral(".zt-secret-word")));
        QCOMPARE(test::elementText(*v, QStringLiteral(".zt-secret-word")), QStringLiteral("Tajenka: ETE"));
        QCOMPARE(test::soundPlays(*v, QStringLiteral("ok.mp3")), 1);
        if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
            v->view.grab().save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/crossword-configured-end.png"));
    }
};

ZT_TEST_MAIN(TestCrosswordPlayer)
#include "tst_crosswordplayer.moc"
