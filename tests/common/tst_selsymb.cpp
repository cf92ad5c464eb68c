/*
 * Checks the symbol chooser, which builds rows of buttons from an ini file: its first use writes
 * the built-in file, later ones read what the user made of it. The tests change that one file in
 * the test folder, create a chooser and read the result back from its layouts and from the signal
 * sent on a click. The file has to be in place before a chooser is created, as the constructor
 * reads it. The helpers turn a chooser into plain texts, so that a whole file can be compared in
 * one step.
 */
#include "support/testenv.h"

#include "common/widgets/selsymb.h"
#include "config/resourceinit.h"

#include <QAction>
#include <QFontInfo>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QSignalSpy>
#include <QToolButton>

using zt::SelSymb;
using zt::test::TestEnv;

namespace {

QString selsymbFile()
{
    return TestEnv::root() + QStringLiteral("/symbols.ini");
}

void selsymbWriteFile(const QByteArray &bytes)
{
    // The old file goes first, so no rest of it can remain. A failed check below leaves just this
    // helper, not the calling test, which then goes on with whatever file there is.
    QFile::remove(selsymbFile());
    QFile file(selsymbFile());
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray selsymbBuiltInBytes()
{
    // The resources have to be registered before the path below can be opened.
    zt::ensureResources();
    QFile file(QStringLiteral(":/htmledit/resources/ini/symbols.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString selsymbCodePoints(const QString &text)
{
    // Working on code points and not on UTF-16 units shows a symbol beyond U+FFFF as one number,
    // such as 1F600, and not as two surrogates. A text of several characters is joined by plus
    // signs.
    QStringList points;
    for (uint c : text.toUcs4())
        points << QString::number(c, 16).toUpper();
    return points.join(QLatin1Char('+'));
}

// The button belongs to its chooser, so the pointer is valid only as long as the chooser lives.
struct SelsymbButton {
    QToolButton *button;
    QString name;
    QString text;
};

struct SelsymbRow {
    QString caption;
    QList<SelsymbButton> buttons;
};

// The rows of a chooser as its layouts hold them: a caption label, then buttons.
QList<SelsymbRow> selsymbRows(SelSymb &chooser)
{
    // A chooser without a layout gives no rows and no crash, as the loop checks the layout first.
    QList<SelsymbRow> rows;
    QLayout *column = chooser.layout();
    for (int i = 0; column && i < column->count(); ++i) {
        QLayout *line = column->itemAt(i)->layout();
        // Items of the outer layout that are no layouts themselves, such as widgets or spacers,
        // are no rows.
        if (!line)
            continue;
        SelsymbRow row;
        for (int j = 0; j < line->count(); ++j) {
            QWidget *w = line->itemAt(j)->widget();
            // A label counts as the caption only in first place. For a spacer the widget is null,
            // both casts give null, and the item is skipped.
            if (auto *label = qobject_cast<QLabel *>(w); label && j == 0)
                row.caption = label->text();
            else if (auto *button = qobject_cast<QToolButton *>(w))
                row.buttons << SelsymbButton {button, button->defaultAction()->toolTip(),
                                              button->defaultAction()->text()};
        }
        rows << row;
    }
    return rows;
}

// Each button as "name=code points=value" with the value it reports when it
// is clicked, row by row.
QList<QStringList> selsymbEntries(SelSymb &chooser)
{
    QSignalSpy chosen(&chooser, &SelSymb::symbolChosen);
    QList<QStringList> entries;
    for (const SelsymbRow &row : selsymbRows(chooser)) {
        QStringList parts;
        for (const SelsymbButton &b : row.buttons) {
            chosen.clear();
            QTest::mouseClick(b.button, Qt::LeftButton);
            const QString value = chosen.size() == 1 ? chosen.at(0).at(0).toString() : QStringLiteral("<none>");
            parts << b.name + QLatin1Char('=') + selsymbCodePoints(b.text) + QLatin1Char('=') + value;
        }
        entries << parts;
    }
    return entries;
}

// Each row as "caption: entry entry ...".
QStringList selsymbDescribe(SelSymb &chooser)
{
    // Both lists come from the same walk over the same layouts, so index i means the same row in
    // both.
    const QList<SelsymbRow> rows = selsymbRows(chooser);
    const QList<QStringList> entries = selsymbEntries(chooser);
    QStringList lines;
    for (int i = 0; i < rows.size(); ++i)
        lines << rows.at(i).caption + QStringLiteral(": ") + entries.at(i).join(QLatin1Char(' '));
    return lines;
}

int selsymbButtonCount(SelSymb &chooser)
{
    // Searches the whole widget tree and not the layouts, so it also counts buttons the row walk
    // would miss.
    return chooser.findChildren<QToolButton *>().size();
}

QList<uint> selsymbRange(uint first, uint last)
{
    QList<uint> points;
    for (uint c = first; c <= last; ++c)
        points << c;
    return points;
}

} // namespace

class TestSelSymb : public QObject {
    Q_OBJECT
private slots:
    void init();
    void builtInSymbolsOnFirstUse();
    void everySymbolDrawsAsAGlyph();
    void fileRows_data();
    void fileRows();
    void unwritableFileKeepsBuiltInSymbols();
};

void TestSelSymb::init()
{
    // Runs before each test and each data row, so a test starts without a file unless it writes
    // one.
    QFile::remove(selsymbFile());
}

void TestSelSymb::builtInSymbolsOnFirstUse()
{
    // Makes sure first that the chooser uses the test's own file, as everything below relies on
    // changing it.
    QCOMPARE(QFileInfo(SelSymb::symbolFilePath()).absoluteFilePath(),
             QFileInfo(selsymbFile()).absoluteFilePath());
    // The file must be missing at this point, or its presence below would not prove that the
    // chooser wrote it.
    QVERIFY(!QFile::exists(selsymbFile()));

    SelSymb chooser;
    QFile written(selsymbFile());
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    QCOMPARE(bytes, selsymbBuiltInBytes());
    // Also catches the case where the resource could not be read and both byte arrays are empty.
    // The next check then rules out a line feed without a carriage return.
    QVERIFY(bytes.contains("\r\n"));
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));

    // Rows in the sorted order of the group names, each with the code points
    // the built-in file gives its group.
    const QList<SelsymbRow> rows = selsymbRows(chooser);
    QStringList captions;
    for (const SelsymbRow &row : rows)
        captions << row.caption;
    // Besides the order this secures the number of rows: the loop below takes the expected group
    // by row index.
    QCOMPARE(captions, (QStringList {"Recka mala", "Recka velka", "Ruzne", "Symboly 1", "Symboly 2"}));
    const QList<QList<uint>> groups {
        selsymbRange(945, 969),
        selsymbRange(913, 937),
        {0xA0, 0x40, 0x27, 0xA9, 0xAC, 0xA5, 0xB2, 8737, 9665, 9649, 9723, 9645, 8451, 8704, 8721, 8734},
        {8592, 8593, 8594, 8595, 8596, 8597, 8709, 8712, 8713, 8715, 8716, 8723,
         8737, 8741, 8742, 8745, 8746, 8769, 8775, 8777, 8784, 8806, 8807},
        {8834, 8835, 8838, 8839, 8836, 8837, 8840, 8841, 8869, 8894, 8764, 91, 93,
         10216, 10217, 8614, 8773, 9711, 9651, 9633, 9645, 92, 8800, 215, 216},
    };
    int total = 0;
    for (int i = 0; i < rows.size(); ++i) {
        QStringList names;
        QList<uint> points;
        for (const SelsymbButton &b : rows.at(i).buttons) {
            names << b.name;
            // One code point per button is also what makes reading the first one on the next line
            // valid.
            QCOMPARE(b.text.toUcs4().size(), 1);
            points << b.text.toUcs4().at(0);
            QCOMPARE(b.button->size(), QSize(30, 30));
        }
        QStringList sortedNames = names;
        sortedNames.sort();
        QCOMPARE(names, sortedNames);
        QList<uint> expected = groups.at(i);
        // Buttons are ordered by name, while the expected lists are not, so both are sorted before
        // they are compared. This keeps duplicates, which a set would hide.
        std::sort(points.begin(), points.end());
        std::sort(expected.begin(), expected.end());
        QCOMPARE(points, expected);
        total += names.size();
    }
    // The sum of the five groups: 25 + 25 + 16 + 23 + 25.
    QCOMPARE(total, 114);

    // Names with Czech letters, and the values reported as the file has them.
    const QStringList ruzne = selsymbEntries(chooser).at(2);
    for (const QString &entry : {QStringLiteral("Zavináč=40=Arial:0x40"),
                                 QStringLiteral("Pevná mezera=A0=:&nbsp;"),
                                 QStringLiteral("Uhel ostry=2221=Brellan_symbol:&#8737;"),
                                 QStringLiteral("Apostrof=27=:&apos;"),
                                 QStringLiteral("Nekonečno=221E=Brellan_symbol:&#8734;")})
        QVERIFY2(ruzne.contains(entry), qPrintable(entry));

    // Later choosers read the file, which users may edit.
    selsymbWriteFile("[Moje]\r\nOhm=:&#8486;\r\n");
    // The first chooser still exists here, so this also shows that a new one reads the file again
    // and does not take over symbols already loaded.
    SelSymb edited;
    QCOMPARE(selsymbDescribe(edited), QStringList {QStringLiteral("Moje: Ohm=2126=:&#8486;")});
}

void TestSelSymb::everySymbolDrawsAsAGlyph()
{
    SelSymb chooser;
    QToolButton *first = chooser.findChild<QToolButton *>();
    QVERIFY(first);
    // Taken from the first button; the glyph check below uses this font for all of them.
    const QFont font = first->defaultAction()->font();
    // "sans" is a fontconfig alias (DejaVu Sans on a bare installation); what
    // matters is that the family it lands on has every symbol below.
    QVERIFY(!QFontInfo(font).family().isEmpty());
    QCOMPARE(QFontInfo(font).pointSize(), 16);

    const QFontMetrics metrics(font);
    for (QToolButton *button : chooser.findChildren<QToolButton *>()) {
        const uint c = button->defaultAction()->text().toUcs4().value(0);
        // 930 is the one code point of the Greek capitals that Unicode leaves
        // unassigned; no font draws it.
        if (c == 930)
            continue;
        QVERIFY2(metrics.inFontUcs4(c), qPrintable(QString::number(c)));
    }

    chooser.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chooser));
    const QImage picture = chooser.grab().toImage();
    QVERIFY(!picture.isNull());
    // The picture is saved just when the variable names a folder; the test itself needs no more
    // than a picture that is not null.
    if (!qEnvironmentVariableIsEmpty("ZT_SCREENSHOT_DIR"))
        picture.save(qEnvironmentVariable("ZT_SCREENSHOT_DIR") + QStringLiteral("/symbols.png"));
}

void TestSelSymb::fileRows_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("rows");

    // The file has "Symboly 2" first, but the rows come sorted by name. The codes are given in two
    // notations: &#66; is decimal and equals 42 in hexadecimal, 0x41 is hexadecimal already.
    QTest::newRow("groups in sorted order")
        << QByteArray("[Symboly 2]\r\nb=:&#66;\r\n[Ruzne]\r\na=:0x41\r\n")
        << QStringList {"Ruzne: a=41=:0x41", "Symboly 2: b=42=:&#66;"};
    // Each button reports its own value, also when a name repeats.
    QTest::newRow("one name in two groups")
        << QByteArray("[A]\nx=one:0x41\n[B]\nx=two:0x42\n")
        << QStringList {"A: x=41=one:0x41", "B: x=42=two:0x42"};
    // Without a colon there is no code to read, so the button shows the character with code 0, but
    // still reports the value as written.
    QTest::newRow("value without a colon")
        << QByteArray("[G]\nk=41\n")
        << QStringList {"G: k=0=41"};
    // Plain digits are read as hexadecimal, with or without 0x, and unreadable ones give 0. In
    // "x:y:&lt;" the code is what follows the last colon. Blanks at the end of a line are not part
    // of the value.
    QTest::newRow("codes")
        << QByteArray("[G]\na=:41\nb=Font:0x263a\nc=:zz\nd=x:y:&lt;\ne=:1F600\nf=:&#x3A9;  \n")
        << QStringList {"G: a=41=:41 b=263A=Font:0x263a c=0=:zz d=3C=x:y:&lt; e=1F600=:1F600 f=3A9=:&#x3A9;"};
    // Markup is not read: "<" stays a character and nothing it names is opened.
    QTest::newRow("markup in a code")
        << QByteArray("[G]\nm=:&<img/src=pic.png>\n")
        << QStringList {"G: m=26+3C+69+6D+67+2F+73+72+63+3D+70+69+63+2E+70+6E+67+3E=:&<img/src=pic.png>"};
    // Keys before the first group form a row with an empty caption and are not lost.
    QTest::newRow("keys outside a group")
        << QByteArray("top=:0x41\n")
        << QStringList {": top=41=:0x41"};
    // An existing but empty file counts as the user's choice: no rows appear, and the built-in
    // symbols do not come back.
    QTest::newRow("no keys") << QByteArray() << QStringList();
    // A group without keys gets no row, not even one with just a caption.
    QTest::newRow("only a group and comments") << QByteArray("; mine\n[G]\n# none\n") << QStringList();
    // The damage is a byte order mark, a group without its closing bracket, a key without a name,
    // a line without an equals sign and some stray bytes. Reading has to recover at the next
    // proper group.
    static const char damaged[] = "\xef\xbb\xbf[G\n=x\nno equals\n\xff\xfe\x00\x01\n[H]\nk=:&#65;\n";
    QTest::newRow("damaged lines are skipped")
        << QByteArray(damaged, sizeof damaged - 1)
        << QStringList {"H: k=41=:&#65;"};
}

void TestSelSymb::fileRows()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, rows);
    selsymbWriteFile(file);
    SelSymb chooser;
    QCOMPARE(selsymbDescribe(chooser), rows);
    // The user's file is read, never replaced.
    QFile kept(selsymbFile());
    // The chooser still exists while the file is read back, so this covers what its constructor
    // and the clicks on its buttons did.
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), file);
}

void TestSelSymb::unwritableFileKeepsBuiltInSymbols()
{
    {
        // With a limit of zero bytes the built-in file can't be written, and the chooser has to
        // show its symbols all the same. The block ends the limit's scope before the next part.
        zt::test::FileSizeLimit noWrites(0);
        SelSymb chooser;
        QCOMPARE(selsymbButtonCount(chooser), 114);
    }
    // An empty file left behind would be taken for the user's own at the next start and show no
    // symbols at all.
    QVERIFY(!QFile::exists(selsymbFile()));

    // A folder in the file's place: nothing to read, nothing written.
    QVERIFY(QDir().mkpath(selsymbFile()));
    {
        SelSymb chooser;
        QCOMPARE(selsymbButtonCount(chooser), 114);
    }
    // The chooser must not clear the folder out of the way to make room for its file.
    QVERIFY(QFileInfo(selsymbFile()).isDir());
    // Removed here because the QFile::remove in init can't delete a folder.
    QVERIFY(QDir(selsymbFile()).removeRecursively());

    // Silently: no message box was left behind.
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<QMessageBox *>(w));
}

ZT_TEST_MAIN(TestSelSymb)
#include "tst_selsymb.moc"
