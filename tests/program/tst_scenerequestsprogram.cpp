// test-needs: xvfb
// What the page asks of the window, in the staged program driven like a user:
// a link clicked in a text reaches the system's handler (a recording xdg-open
// first on the PATH) for a web address, while a file link in a stranger's text
// only asks and, refused, opens nothing; a PNG and a WAV file and a bitmap
// dropped on the page become an image, a sound and an image item with their
// files in the document's media folder, while a link, a FIFO or a sound too
// large is refused with a message and a cancelled display question leaves no
// copy, and a dropped picture whose name becomes a link or a FIFO while the
// display question stands is kept as it was at the drop; "Anonymní" hides and shows the
// strokes of nobody; after the dropper the tool of before is back; a captured
// area lands as a 32 x 32 icon; in tablet mode the preferences' keyboard
// button shows and starts the on-screen keyboard (a recording stand-in), and
// the account chooser shows its button outside tablet mode too.

#include "document/scrivofile.h"
#include "support/testenv.h"
#include "programprobe.h"
#include "xwindows.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <X11/keysym.h>

#include <sys/stat.h>

using zt::test::TestEnv;
using zt::xtest::Keyboard;
using zt::xtest::XClient;

namespace {

// The square on every page that shows where the page lies on the screen.
const QColor scenerequestsprogramGreen(32, 192, 64);
const QRect scenerequestsprogramMark(40, 40, 60, 60);

// One items row; its id, or -1 with the driver's error warned about.
int scenerequestsprogramRow(const QSqlDatabase &db, int pageId, const QString &type, const QRect &place,
                            const QString &src, const QVariant &createdBy, int layer = 110)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("insert into items(pg_id, type, left, top, width, height, layer, src, created_by, "
                             "prev_img, brush_color, pen_color, pen_width) values(?, ?, ?, ?, ?, ?, ?, ?, ?, 'N', "
                             "'#ffffffff', '#ff000000', 1)"));
    q.addBindValue(pageId);
    q.addBindValue(type);
    q.addBindValue(place.left());
    q.addBindValue(place.top());
    q.addBindValue(place.width());
    q.addBindValue(place.height());
    q.addBindValue(layer);
    q.addBindValue(src);
    q.addBindValue(createdBy);
    if (q.exec())
        return q.lastInsertId().toInt();
    qWarning("%s", qPrintable(q.lastError().text()));
    return -1;
}

// A document of one page with the green mark and the media folders; the
// page's id, or -1.
int scenerequestsprogramDocument(const QString &path, const QString &name,
                                 const std::function<bool(const QSqlDatabase &, int)> &more = {},
                                 const QString &author = QString())
{
    const QString folder = QFileInfo(path).absolutePath();
    for (const char *media : {"images", "swf", "video", "ext", "audio"})
        QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(media));
    zt::DocumentRecord record;
    record.name = name;
    record.bgcol1 = QStringLiteral("#ffffffff");
    record.createdBy = author;
    zt::ScrivoFile document(path, record);
    const int pageId = document.actPageId();
    QSqlDatabase db = QSqlDatabase::database();
    QString error;
    if (zt::xtest::addRectRow(db, pageId, scenerequestsprogramMark, QStringLiteral("#ff20c040"),
                              QStringLiteral("#ff20c040"), &error)
        < 0) {
        qWarning("%s", qPrintable(error));
        return -1;
    }
    if (!author.isEmpty()) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("update items set created_by = ?"));
        q.addBindValue(author);
        if (!q.exec())
            return -1;
    }
    if (more && !more(db, pageId))
        return -1;
    return document.commit() ? pageId : -1;
}

// A short silent sound: PCM, mono, 8 kHz, 16 bits.
QByteArray scenerequestsprogramWav()
{
    const QByteArray samples(1600, '\0');
    QByteArray wav;
    auto le32 = [&wav](quint32 v) {
        for (int i = 0; i < 4; ++i)
            wav.append(char((v >> (8 * i)) & 0xff));
    };
    auto le16 = [&wav](quint16 v) {
        wav.append(char(v & 0xff));
        wav.append(char(v >> 8));
    };
    wav += "RIFF";
    le32(36 + samples.size());
    wav += "WAVEfmt ";
    le32(16);
    le16(1);
    le16(1);
    le32(8000);
    le32(16000);
    le16(2);
    le16(16);
    wav += "data";
    le32(samples.size());
    wav += samples;
    return wav;
}

bool scenerequestsprogramIsDark(const QImage &screen, const QPoint &at)
{
    return qGray(screen.pixel(at)) < 128;
}

// Looks at the screen until the point is dark (or light) as asked.
bool scenerequestsprogramWaitForDark(XClient &x, const QPoint &at, bool dark, int timeoutMs = 15000)
{
    QElapsedTimer timer;
    timer.start();
    do {
        if (scenerequestsprogramIsDark(x.grabScreen(), at) == dark)
            return true;
        QThread::msleep(100);
    } while (timer.elapsed() < timeoutMs);
    return false;
}

QStringList scenerequestsprogramLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// A program of the PATH's first folder that appends its first argument (or
// its process id) to the file and, as a keyboard, stays.
QString scenerequestsprogramRecorder(const QString &name, const QByteArray &body)
{
    const QString bin = TestEnv::freshDir(QStringLiteral("bin-") + name);
    QFile script(bin + QLatin1Char('/') + name);
    if (!script.open(QIODevice::WriteOnly))
        return QString();
    script.write("#!/bin/sh\n" + body);
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return bin;
}

} // namespace

class TestSceneRequestsProgram : public zt::xtest::ProgramTest {
    Q_OBJECT
    QString m_described;

    // The program on the document, its window, and where its page lies.
    zt::xtest::PageOnScreen start(XClient &x, QProcess &program, const QString &path, const QString &tag,
                                  unsigned long *window)
    {
        *window = startOnDocument(x, program, path, QStringLiteral("Quorvane - ") + QFileInfo(path).fileName(),
                                  m_described, tag, false);
        if (!*window)
            return {};
        return zt::xtest::findPageOnScreen(x, scenerequestsprogramGreen, scenerequestsprogramMark);
    }

    // The state once the command has run.
    QMap<QString, QString> run(const QByteArray &line)
    {
        command(line);
        ++commandsSent;
        return stateNow();
    }

private slots:
    void initTestCase() { zt::xtest::requireStageAndKeyboard(); }

    // A web address goes to the handler; a file link of another user's text
    // asks first, and the refusal opens nothing.
    void linkInTextGoesThroughTheRule()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString handed = TestEnv::freshDir(QStringLiteral("handed")) + QStringLiteral("/handed.txt");
        const QString bin = scenerequestsprogramRecorder(
            QStringLiteral("xdg-open"), "printf '%s\\n' \"$1\" >> '" + handed.toUtf8() + "'\n");
        QVERIFY(!bin.isEmpty());
        const QByteArray pathBefore = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + pathBefore);

        const QString path = TestEnv::freshDir(QStringLiteral("odkazy")) + QStringLiteral("/odkazy.zt");
        const QString web = QStringLiteral("https://example.org/kniha?strana=2");
        const QRect webBox(150, 150, 420, 110);
        const QRect fileBox(150, 330, 420, 110);
        const auto link = [](const QString &href, const QString &colour) {
            return QStringLiteral("<a href=\"%1\" style=\"display:block;height:100px;font-size:60px;"
                                  "background:%2\">ODKAZ</a>")
                .arg(href, colour);
        };
        QVERIFY(scenerequestsprogramDocument(path, QStringLiteral("Odkazy"), [&](const QSqlDatabase &db, int page) {
                    return scenerequestsprogramRow(db, page, QStringLiteral("text"), webBox,
                                                   link(web, QStringLiteral("#ffe0e0")), QVariant())
                               > 0
                           && scenerequestsprogramRow(db, page, QStringLiteral("text"), fileBox,
                                                      link(QStringLiteral("file:///etc/hostname"),
                                                           QStringLiteral("#e0e0ff")),
                                                      QStringLiteral("cizinec"))
                                  > 0;
                }) > 0);

        QProcess program;
        unsigned long window = 0;
        const zt::xtest::PageOnScreen page = start(x, program, path, QStringLiteral("links"), &window);
        qputenv("PATH", pathBefore);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        zt::xtest::waitForStillScreen(x);

        QVERIFY(zt::xtest::clickAsAHand(x, page.at(webBox.left() + 80, webBox.top() + 50)));
        QTRY_COMPARE_WITH_TIMEOUT(scenerequestsprogramLines(handed), QStringList{web}, 20000);

        // The file link: the question, answered by its default "Ne".
        QVERIFY(zt::xtest::clickAsAHand(x, page.at(fileBox.left() + 80, fileBox.top() + 50)));
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Otevřít odkaz"), QString(), QStringLiteral("links-question.png")),
                 "no question before the file link");
        run("invoke slot_unsavedChangeChanged");
        QCOMPARE(scenerequestsprogramLines(handed), QStringList{web});
        QVERIFY(closeUnchanged(x, program, window));
    }

    void droppedPicturesAndSoundsBecomeItems()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString folder = TestEnv::freshDir(QStringLiteral("upusteni"));
        const QString path = folder + QStringLiteral("/upusteni.zt");
        QVERIFY(scenerequestsprogramDocument(path, QStringLiteral("Upuštění")) > 0);
        const QString outside = TestEnv::freshDir(QStringLiteral("soubory"));
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        QVERIFY(picture.save(outside + QStringLiteral("/kvet.png")));
        {
            QFile sound(outside + QStringLiteral("/zvon.wav"));
            QVERIFY(sound.open(QIODevice::WriteOnly));
            sound.write(scenerequestsprogramWav());
        }

        QProcess program;
        unsigned long window = 0;
        QVERIFY(start(x, program, path, QStringLiteral("drops"), &window).isValid());

        // The picture file: the display question as for "Vložit", "Obrázek".
        command("drop-files 300 250 " + QFile::encodeName(outside + QStringLiteral("/kvet.png")));
        ++commandsSent;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zobrazit jako"), QString()), "no display question");
        stateNow();
        // The sound file.
        run("drop-files 500 400 " + QFile::encodeName(outside + QStringLiteral("/zvon.wav")));
        // A bitmap from another program.
        command("drop-image 200 450 40 30 #3050d0");
        ++commandsSent;
        QVERIFY2(zt::xtest::answerDialog(x, keys, QStringLiteral("Zobrazit jako"), QString()), "no display question");
        const QMap<QString, QString> state = stateNow();
        QCOMPARE(state.value(QStringLiteral("title")), QStringLiteral("Quorvane - upusteni.zt*"));
        zt::xtest::saveScreenshot(x, QStringLiteral("drops-page.png"));
        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - upusteni.zt"));
        QVERIFY(closeUnchanged(x, program, window));

        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select type, left, top, width, height, src from items where type <> 'rect' "
                                 "order by id"));
        QCOMPARE(rows.size(), 3);
        const auto field = [&rows](int row, const char *name) { return rows.at(row).value(QLatin1String(name)); };
        QCOMPARE(field(0, "type").toString(), QStringLiteral("image"));
        QCOMPARE(QRect(field(0, "left").toInt(), field(0, "top").toInt(), field(0, "width").toInt(),
                       field(0, "height").toInt()),
                 QRect(240, 210, 120, 80));
        QCOMPARE(field(1, "type").toString(), QStringLiteral("audio"));
        QCOMPARE(QRect(field(1, "left").toInt(), field(1, "top").toInt(), field(1, "width").toInt(),
                       field(1, "height").toInt()),
                 QRect(484, 384, 32, 32));
        QCOMPARE(field(2, "type").toString(), QStringLiteral("image"));
        QCOMPARE(QRect(field(2, "left").toInt(), field(2, "top").toInt(), field(2, "width").toInt(),
                       field(2, "height").toInt()),
                 QRect(180, 435, 40, 30));
        QCOMPARE(field(2, "src").toString(), QStringLiteral("images/user_images/dd.png"));
        // Every file lies in the document's media folder, as its row names it.
        for (int row = 0; row < rows.size(); ++row) {
            const QString src = field(row, "src").toString();
            QVERIFY2(src.startsWith(QLatin1String("images/user_images/")) || src.startsWith(QLatin1String("audio/user_audio/")),
                     qPrintable(src));
            QVERIFY2(QFileInfo(folder + QLatin1Char('/') + src).isFile(), qPrintable(src));
        }
        QCOMPARE(QImage(folder + QLatin1Char('/') + field(0, "src").toString()).size(), QSize(120, 80));
        QCOMPARE(QColor(QImage(folder + QLatin1Char('/') + field(2, "src").toString()).pixel(5, 5)),
                 QColor(0x30, 0x50, 0xd0));
        QFile copied(folder + QLatin1Char('/') + field(1, "src").toString());
        QVERIFY(copied.open(QIODevice::ReadOnly));
        QCOMPARE(copied.readAll(), scenerequestsprogramWav());
    }

    // Dropped files that are no file of their own or too large are refused
    // with one message while the window goes on answering: a sound that is a
    // link to a private file, a picture that is a link to a picture outside,
    // a FIFO as a sound and as a picture (nobody ever writes into them) and a
    // sparse sound of 2 GiB. A picture file and a bitmap whose display
    // question is cancelled leave no copy either: nothing comes into the
    // document's folders.
    void refusedAndCancelledDropsLeaveNothing()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString folder = TestEnv::freshDir(QStringLiteral("odmitnuti"));
        const QString path = folder + QStringLiteral("/odmitnuti.zt");
        QVERIFY(scenerequestsprogramDocument(path, QStringLiteral("Odmítnutí")) > 0);
        const QString outside = TestEnv::freshDir(QStringLiteral("cizi"));
        const QString secret = TestEnv::freshDir(QStringLiteral("ssh")) + QStringLiteral("/id_rsa");
        {
            QFile key(secret);
            QVERIFY(key.open(QIODevice::WriteOnly));
            key.write("-----BEGIN OPENSSH PRIVATE KEY-----\nsoukrome\n");
        }
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(QColor(200, 40, 40));
        QVERIFY(picture.save(outside + QStringLiteral("/kvet.png")));
        const QString photo = TestEnv::freshDir(QStringLiteral("jinde")) + QStringLiteral("/foto.png");
        QVERIFY(picture.save(photo));
        QVERIFY(QFile::link(secret, outside + QStringLiteral("/y.wav")));
        QVERIFY(QFile::link(photo, outside + QStringLiteral("/obr.png")));
        for (const char *name : {"/roura.wav", "/roura.png"})
            QVERIFY(::mkfifo(QFile::encodeName(outside + QLatin1String(name)).constData(), 0600) == 0);
        {
            QFile big(outside + QStringLiteral("/big.wav"));
            QVERIFY(big.open(QIODevice::WriteOnly));
            big.write(scenerequestsprogramWav());
            QVERIFY(big.resize(qint64(2) * 1024 * 1024 * 1024));
        }

        QProcess program;
        unsigned long window = 0;
        QVERIFY(start(x, program, path, QStringLiteral("refused-drops"), &window).isValid());
        QByteArray drop = "drop-files 300 250";
        for (const char *name : {"/y.wav", "/obr.png", "/roura.wav", "/roura.png", "/big.wav"})
            drop += ' ' + QFile::encodeName(outside + QLatin1String(name));
        command(drop);
        ++commandsSent;
        const QString refusedTitle = QStringLiteral("Soubor nelze vložit");
        const QString said = waitForDescribedFront(m_described, refusedTitle).join(QLatin1Char('\n'));
        QVERIFY2(said.contains(refusedTitle), qPrintable(said));
        for (const QString &line :
             {QStringLiteral("\"%1/y.wav\" je odkaz na jiný soubor.").arg(outside),
              QStringLiteral("\"%1/obr.png\" je odkaz na jiný soubor.").arg(outside),
              QStringLiteral("\"%1/roura.wav\" není obyčejný soubor").arg(outside),
              QStringLiteral("\"%1/roura.png\" není obyčejný soubor").arg(outside),
              QStringLiteral("Zvuk \"%1/big.wav\" má 2048 MB. Vložit lze zvuk velký nejvýše 512 MB.").arg(outside)})
            QVERIFY2(said.contains(line), qPrintable(line + QStringLiteral("\n in:\n") + said));
        QVERIFY2(zt::xtest::answerDialog(x, keys, refusedTitle, QString(), QStringLiteral("drops-refused.png")),
                 "no message about the refused files");
        // The window answers, and nothing changed.
        QCOMPARE(run("invoke slot_unsavedChangeChanged").value(QStringLiteral("title")),
                 QStringLiteral("Quorvane - odmitnuti.zt"));

        // The display question cancelled, for a picture file and for a bitmap.
        const auto cancelDisplayQuestion = [&]() {
            const unsigned long dialog = zt::xtest::waitForDialog(x, QStringLiteral("Zobrazit jako"));
            if (!dialog)
                return false;
            keys.press(dialog, XK_Escape);
            return zt::xtest::waitUntilGone(x, QStringLiteral("Zobrazit jako"));
        };
        command("drop-files 300 250 " + QFile::encodeName(outside + QStringLiteral("/kvet.png")));
        ++commandsSent;
        QVERIFY2(cancelDisplayQuestion(), "no display question for the picture file");
        command("drop-image 200 450 40 30 #3050d0");
        ++commandsSent;
        QVERIFY2(cancelDisplayQuestion(), "no display question for the bitmap");
        QCOMPARE(stateNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - odmitnuti.zt"));
        QVERIFY(closeUnchanged(x, program, window));

        QCOMPARE(zt::xtest::readRows(path, QStringLiteral("select id from items where type <> 'rect'")).size(), 0);
        for (const char *media : {"images", "audio"}) {
            QDirIterator files(folder + QLatin1Char('/') + QLatin1String(media),
                               QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
            QVERIFY2(!files.hasNext(), qPrintable(files.hasNext() ? files.next() : QString()));
        }
    }

    // A dropped picture is read as it was at the drop: while the display
    // question stands, the teacher's "foto.png" becomes a link to a private
    // picture and "kvet.png" a FIFO; the question answered, the page shows
    // the dropped pictures and the document keeps them, whole, with nothing
    // of the private one, and the window goes on answering. The link dropped
    // afterwards is refused, and the message says why.
    void droppedPictureIsReadAsItWasAtTheDrop()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString folder = TestEnv::freshDir(QStringLiteral("zamena"));
        const QString path = folder + QStringLiteral("/zamena.zt");
        QVERIFY(scenerequestsprogramDocument(path, QStringLiteral("Záměna")) > 0);
        const QString outside = TestEnv::freshDir(QStringLiteral("plocha"));
        const QColor own(200, 40, 40);
        QImage picture(120, 80, QImage::Format_RGB32);
        picture.fill(own);
        const QString photo = outside + QStringLiteral("/foto.png");
        const QString flower = outside + QStringLiteral("/kvet.png");
        QVERIFY(picture.save(photo) && picture.save(flower));
        const QString secret = TestEnv::freshDir(QStringLiteral("Pictures")) + QStringLiteral("/secret.png");
        QImage privatePicture(50, 30, QImage::Format_RGB32);
        privatePicture.fill(QColor(20, 60, 220));
        QVERIFY(privatePicture.save(secret));

        QProcess program;
        unsigned long window = 0;
        QVERIFY(start(x, program, path, QStringLiteral("swapped-drops"), &window).isValid());
        // The hook is the question itself: it stands, the file is dropped,
        // and its name gets another thing now.
        const auto dropAndSwap = [&](const QString &file, const QByteArray &at, const std::function<bool()> &swap) {
            command("drop-files " + at + ' ' + QFile::encodeName(file));
            ++commandsSent;
            const unsigned long question = zt::xtest::waitForDialog(x, QStringLiteral("Zobrazit jako"));
            if (!question || !QFile::remove(file) || !swap())
                return false;
            keys.press(question, XK_Return);
            return zt::xtest::waitUntilGone(x, QStringLiteral("Zobrazit jako"));
        };
        QVERIFY2(dropAndSwap(photo, "300 250", [&] { return QFile::link(secret, photo); }),
                 "the question or the link did not come");
        QVERIFY2(dropAndSwap(flower, "500 250",
                             [&] { return ::mkfifo(QFile::encodeName(flower).constData(), 0600) == 0; }),
                 "the question or the FIFO did not come");
        QCOMPARE(run("invoke slot_unsavedChangeChanged").value(QStringLiteral("title")),
                 QStringLiteral("Quorvane - zamena.zt*"));

        command("drop-files 300 450 " + QFile::encodeName(photo));
        ++commandsSent;
        const QString refusedTitle = QStringLiteral("Soubor nelze vložit");
        const QString said = waitForDescribedFront(m_described, refusedTitle).join(QLatin1Char('\n'));
        QVERIFY2(said.contains(QStringLiteral("\"%1\" je odkaz na jiný soubor. Vložit lze jen soubor sám, ne odkaz "
                                              "na něj.")
                                   .arg(photo)),
                 qPrintable(said));
        QVERIFY2(zt::xtest::answerDialog(x, keys, refusedTitle, QString(), QStringLiteral("swapped-refused.png")),
                 "no message about the link");
        zt::xtest::saveScreenshot(x, QStringLiteral("swapped-page.png"));
        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - zamena.zt"));
        QVERIFY(closeUnchanged(x, program, window));

        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select type, left, top, width, height, src from items where type <> 'rect' "
                                 "order by id"));
        QCOMPARE(rows.size(), 2);
        for (const QVariantMap &row : rows) {
            QCOMPARE(row.value(QStringLiteral("type")).toString(), QStringLiteral("image"));
            QCOMPARE(QSize(row.value(QStringLiteral("width")).toInt(), row.value(QStringLiteral("height")).toInt()),
                     QSize(120, 80));
            const QImage stored(folder + QLatin1Char('/') + row.value(QStringLiteral("src")).toString());
            QCOMPARE(stored.size(), QSize(120, 80));
            QCOMPARE(QColor(stored.pixel(60, 40)), own);
        }
        QFile secretFile(secret);
        QVERIFY(secretFile.open(QIODevice::ReadOnly));
        const QByteArray secretBytes = secretFile.readAll();
        QDirIterator files(folder, QDir::Files | QDir::System | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll() != secretBytes, qPrintable(file.fileName()));
        }

        // Opened again, the page shows the two dropped pictures.
        QProcess again;
        const zt::xtest::PageOnScreen page = start(x, again, path, QStringLiteral("swapped-reopened"), &window);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY2(zt::xtest::waitForColourPresence(x, own, true), "the dropped pictures are not shown");
        const QImage screen = zt::xtest::waitForStillScreen(x);
        for (const QPoint &centre : {page.at(300, 250), page.at(500, 250)}) {
            const QColor shown(screen.pixel(centre));
            QVERIFY2(qAbs(shown.red() - own.red()) <= 6 && qAbs(shown.green() - own.green()) <= 6
                         && qAbs(shown.blue() - own.blue()) <= 6,
                     qPrintable(shown.name()));
        }
        zt::xtest::saveScreenshot(x, QStringLiteral("swapped-reopened.png"));
        QVERIFY(closeUnchanged(x, again, window));
    }

    // In a document of an author, a stroke of nobody (a free-hand row
    // without author) and a square of nobody go with "Anonymní" unchecked and
    // come back with it checked; the author's mark stays.
    void anonymousLayerHidesAndShowsItsStrokes()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString folder = TestEnv::freshDir(QStringLiteral("vrstvy"));
        const QString path = folder + QStringLiteral("/vrstvy.zt");
        const QRect stroke(150, 250, 300, 24);
        QVERIFY(scenerequestsprogramDocument(path, QStringLiteral("Vrstvy"), [&](const QSqlDatabase &db, int page) {
                    QImage ink(stroke.size(), QImage::Format_ARGB32);
                    ink.fill(Qt::black);
                    QDir().mkpath(folder + QStringLiteral("/images/user_images"));
                    const QString src = QStringLiteral("images/user_images/fh%1.png").arg(page);
                    return ink.save(folder + QLatin1Char('/') + src)
                           && scenerequestsprogramRow(db, page, QStringLiteral("freehand"), stroke, src, QVariant(),
                                                      907)
                                  > 0
                           && zt::xtest::addRectRow(db, page, QRect(500, 250, 60, 60), QStringLiteral("#ff9614d2"),
                                                    QStringLiteral("#ff9614d2"))
                                  > 0;
                }, QStringLiteral("autor")) > 0);
        QProcess program;
        unsigned long window = 0;
        const zt::xtest::PageOnScreen page = start(x, program, path, QStringLiteral("anonym"), &window);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        const QPoint onStroke = page.at(stroke.center().x(), stroke.center().y());
        QVERIFY2(scenerequestsprogramWaitForDark(x, onStroke, true), "the stroke is not shown");
        const QColor violet(0x96, 0x14, 0xd2);
        QVERIFY2(zt::xtest::waitForColourPresence(x, violet, true), "the square of nobody is not shown");

        run("trigger actionAnonymLayer");
        QVERIFY2(scenerequestsprogramWaitForDark(x, onStroke, false), "the stroke stayed with the layer off");
        QVERIFY2(zt::xtest::waitForColourPresence(x, violet, false), "the square stayed with the layer off");
        zt::xtest::saveScreenshot(x, QStringLiteral("anonym-off.png"));
        QVERIFY(!zt::xtest::findColour(x.grabScreen(), scenerequestsprogramGreen).isEmpty());
        run("trigger actionAnonymLayer");
        QVERIFY2(scenerequestsprogramWaitForDark(x, onStroke, true), "the stroke did not come back");
        QVERIFY2(zt::xtest::waitForColourPresence(x, violet, true), "the square did not come back");
        QVERIFY(closeUnchanged(x, program, window));
        // Nothing of the file changed.
        QCOMPARE(zt::xtest::readRows(path, QStringLiteral("select id from items where type = 'freehand'")).size(), 1);
    }

    // The pen, the dropper on the page: the pen is back. Then the capture
    // tool over the mark: a 32 x 32 icon of the captured picture.
    void dropperReturnsAndCaptureLandsAsIcon()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        const QString folder = TestEnv::freshDir(QStringLiteral("nastroje"));
        const QString path = folder + QStringLiteral("/nastroje.zt");
        QVERIFY(scenerequestsprogramDocument(path, QStringLiteral("Nástroje")) > 0);
        QProcess program;
        unsigned long window = 0;
        const zt::xtest::PageOnScreen page = start(x, program, path, QStringLiteral("tools"), &window);
        QVERIFY2(page.isValid(), "the page is not on the screen");

        run("invoke selectToolById 3");
        QCOMPARE(run("invoke selectToolById 8").value(QStringLiteral("tool")), QStringLiteral("8"));
        QVERIFY(zt::xtest::clickOnScreen(x, page.at(300, 350)));
        QCOMPARE(stateWhen([](const QMap<QString, QString> &state) {
                     return state.value(QStringLiteral("tool")) == QLatin1String("3");
                 }).value(QStringLiteral("tool")),
                 QStringLiteral("3"));

        run("invoke selectToolById 16");
        const QPoint from = page.at(20, 20);
        QVERIFY(x.drag(from, zt::xtest::handPath(from, page.at(120, 120), 20)));
        QCOMPARE(stateWhen([](const QMap<QString, QString> &state) {
                     return state.value(QStringLiteral("tool")) == QLatin1String("0")
                            && state.value(QStringLiteral("title")).endsWith(QLatin1Char('*'));
                 }).value(QStringLiteral("tool")),
                 QStringLiteral("0"));
        zt::xtest::saveScreenshot(x, QStringLiteral("capture.png"));
        // The capture opens the new picture's detail window; the save is the
        // window's.
        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - nastroje.zt"));
        QVERIFY(x.requestClose(window));
        QVERIFY2(program.waitForFinished(30000), "the program did not end");

        const QList<QVariantMap> rows = zt::xtest::readRows(
            path, QStringLiteral("select width, height, prev_img, src from items where type = 'image'"));
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.first().value(QStringLiteral("width")).toInt(), 32);
        QCOMPARE(rows.first().value(QStringLiteral("height")).toInt(), 32);
        QCOMPARE(rows.first().value(QStringLiteral("prev_img")).toString(), QStringLiteral("Y"));
        const QString src = rows.first().value(QStringLiteral("src")).toString();
        QVERIFY2(src.startsWith(QLatin1String("images/user_images/snap_image")), qPrintable(src));
        const QImage shot(folder + QLatin1Char('/') + src);
        QVERIFY(!shot.isNull());
        // The mark's green lies in the captured picture, away from its white edge.
        QCOMPARE(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), scenerequestsprogramGreen);
    }

    // A picture whose region leads to a script (it hides the orange square)
    // and to the violet square: the violet square deleted, the picture takes
    // its maps again, so that the region now runs the script left instead of
    // listing both; the saved region names the script alone.
    void deletedTargetLeavesThePictureMap()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString folder = TestEnv::freshDir(QStringLiteral("mapa"));
        const QString path = folder + QStringLiteral("/mapa.zt");
        const QRect pictureBox(200, 150, 240, 160);
        const QRect deleted(520, 320, 60, 60);
        const QColor orange(0xe0, 0x80, 0x20);
        int picture = 0, script = 0, square = 0;
        QVERIFY(scenerequestsprogramDocument(path, QStringLiteral("Mapa"), [&](const QSqlDatabase &db, int page) {
                    QImage grey(pictureBox.size(), QImage::Format_RGB32);
                    grey.fill(QColor(150, 150, 150));
                    QImage icon(40, 40, QImage::Format_RGB32);
                    icon.fill(QColor(40, 60, 200));
                    if (!grey.save(folder + QStringLiteral("/images/mapa.png"))
                        || !icon.save(folder + QStringLiteral("/images/skript.png")))
                        return false;
                    const int hidden = zt::xtest::addRectRow(db, page, QRect(620, 150, 60, 60),
                                                             QStringLiteral("#ffe08020"), QStringLiteral("#ffe08020"));
                    picture = scenerequestsprogramRow(db, page, QStringLiteral("image"), pictureBox,
                                                      QStringLiteral("images/mapa.png"), QVariant());
                    script = scenerequestsprogramRow(db, page, QStringLiteral("script"), QRect(520, 150, 40, 40),
                                                     QStringLiteral("q.hide(%1);").arg(hidden), QVariant());
                    square = zt::xtest::addRectRow(db, page, deleted, QStringLiteral("#ff9614d2"),
                                                   QStringLiteral("#ff9614d2"));
                    QSqlQuery q(db);
                    q.prepare(QStringLiteral("update items set prev_img = 'images/skript.png' where id = ?"));
                    q.addBindValue(script);
                    if (hidden <= 0 || picture <= 0 || script <= 0 || square <= 0 || !q.exec())
                        return false;
                    q.prepare(QStringLiteral("insert into image_maps(image_id, region, ord, action_id, action_type, "
                                             "action_group) values(?, '0,0;240,0;240,160;0,160', 0, ?, 0, '0,0')"));
                    q.addBindValue(picture);
                    q.addBindValue(QStringLiteral("%1,%2").arg(script).arg(square));
                    return q.exec();
                }) > 0);

        QProcess program;
        unsigned long window = 0;
        const zt::xtest::PageOnScreen page = start(x, program, path, QStringLiteral("map"), &window);
        QVERIFY2(page.isValid(), "the page is not on the screen");
        QVERIFY(zt::xtest::waitForColourPresence(x, orange, true));

        // The violet square chosen with a click, then "Odstranit".
        run("invoke selectToolById 0");
        QVERIFY(zt::xtest::clickAsAHand(x, page.at(deleted.center().x(), deleted.center().y())));
        QCOMPARE(stateWhen([](const QMap<QString, QString> &state) {
                     return state.value(QStringLiteral("selectedItems")) == QLatin1String("1");
                 }).value(QStringLiteral("selectedItems")),
                 QStringLiteral("1"));
        command("invoke on_actionDelete_triggered");
        const unsigned long question = zt::xtest::waitForDialog(x, QStringLiteral("Mazání"));
        QVERIFY2(question, "no question before the delete");
        // "Ne" has the keyboard; "Ano" lies before it.
        keys.press(question, XK_Tab, 1 /* ShiftMask */);
        keys.press(question, XK_space);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Mazání")));
        ++commandsSent;
        QCOMPARE(stateNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - mapa.zt*"));

        // The region answers with the script left: the orange square goes.
        QVERIFY(zt::xtest::clickAsAHand(x, page.at(pictureBox.center().x(), pictureBox.center().y())));
        QVERIFY2(zt::xtest::waitForColourPresence(x, orange, false), "the region did not run the script");
        zt::xtest::saveScreenshot(x, QStringLiteral("map-clicked.png"));
        QCOMPARE(saveNow().value(QStringLiteral("title")), QStringLiteral("Quorvane - mapa.zt"));
        QVERIFY(closeUnchanged(x, program, window));

        QVERIFY(zt::xtest::readRows(path, QStringLiteral("select id from items where id = %1").arg(square)).isEmpty());
        const QList<QVariantMap> maps =
            zt::xtest::readRows(path, QStringLiteral("select image_id, action_id, action_group from image_maps"));
        QCOMPARE(maps.size(), 1);
        QCOMPARE(maps.first().value(QStringLiteral("image_id")).toInt(), picture);
        QCOMPARE(maps.first().value(QStringLiteral("action_id")).toString(), QString::number(script));
        QCOMPARE(maps.first().value(QStringLiteral("action_group")).toString(), QStringLiteral("0"));
    }

    // Tablet mode: the preferences show the keyboard button, which starts the
    // keyboard. The account chooser shows it in any mode.
    void keyboardButtonsOfDialogs()
    {
        XClient x;
        QVERIFY(zt::xtest::requireStageAndPointer(x));
        Keyboard keys;
        const QString record = TestEnv::freshDir(QStringLiteral("kb-record")) + QStringLiteral("/starts.txt");
        const QString bin = scenerequestsprogramRecorder(
            QStringLiteral("onboard"), "echo $$ >> '" + record.toUtf8() + "'\nexec sleep 120\n");
        QVERIFY(!bin.isEmpty());
        const QString path = TestEnv::freshDir(QStringLiteral("klavesnice")) + QStringLiteral("/klavesnice.zt");
        QVERIFY(scenerequestsprogramDocument(path, QStringLiteral("Klávesnice")) > 0);
        const QByteArray pathBefore = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin) + ':' + pathBefore);
        struct PathAgain {
            QByteArray value;
            ~PathAgain() { qputenv("PATH", value); }
        } pathAgain{pathBefore};

        {
            const QString settingsPath =
                qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Harbek/Quorvane.conf");
            {
                QSettings user(settingsPath, QSettings::IniFormat);
                user.setValue(QStringLiteral("tabletOpt"), 1);
                user.setValue(QStringLiteral("suppressTabletOptDialog"), 1);
            }
            struct PlainModeAgain {
                QString path;
                ~PlainModeAgain()
                {
                    QSettings user(path, QSettings::IniFormat);
                    user.remove(QStringLiteral("tabletOpt"));
                    user.remove(QStringLiteral("suppressTabletOptDialog"));
                }
            } plainModeAgain{settingsPath};
            QProcess program;
            const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - klavesnice.zt"),
                                                         m_described, QStringLiteral("tablet"), false);
            QVERIFY(window);
            // The preferences stay open while the button is used: the state
            // file tells of the keyboard.
            // (In tablet mode it runs in the program's own frame.)
            command("invoke on_actionSetPref_triggered");
            QVERIFY2(!locateOnScreen(QStringLiteral("butCancel")).isEmpty(), "no preferences");
            zt::xtest::saveScreenshot(x, QStringLiteral("tablet-preferences.png"));
            const QRect button = locateOnScreen(QStringLiteral("keybButton"));
            QVERIFY2(!button.isEmpty(), "no keyboard button in tablet mode");
            QVERIFY2(button.width() >= 40 && button.height() >= 40,
                     qPrintable(QStringLiteral("%1 x %2").arg(button.width()).arg(button.height())));
            QVERIFY(zt::xtest::clickOnScreen(x, button.center()));
            QTRY_COMPARE_WITH_TIMEOUT(scenerequestsprogramLines(record).size(), 1, 10000);
            QVERIFY(clickNamed(x, QStringLiteral("butCancel")));
            // The preferences' command has returned once they are gone.
            ++commandsSent;
            stateNow();
            QVERIFY(closeUnchanged(x, program, window));
            // The keyboard runs on its own; the test ends it.
            for (const QString &pid : scenerequestsprogramLines(record))
                QProcess::execute(QStringLiteral("kill"), {pid});
        }

        // Outside tablet mode the chooser's "Jiný uživatel" page shows it.
        QProcess program;
        const unsigned long window = startOnDocument(x, program, path, QStringLiteral("Quorvane - klavesnice.zt"),
                                                     m_described, QStringLiteral("plain"), false);
        QVERIFY(window);
        command("invoke on_actionLogin_triggered");
        const unsigned long chooser = zt::xtest::waitForDialog(x, QStringLiteral("Přihlášení"));
        QVERIFY2(chooser, "no account chooser");
        const QRect list = locateOnScreen(QStringLiteral("listWidget"));
        QVERIFY(!list.isEmpty());
        QVERIFY(zt::xtest::clickOnScreen(x, QPoint(list.center().x(), list.top() + 30)));
        const QRect button = locateOnScreen(QStringLiteral("keybButton"));
        QVERIFY2(!button.isEmpty(), "no keyboard button in the account chooser");
        zt::xtest::saveScreenshot(x, QStringLiteral("chooser-keyboard.png"));
        keys.press(chooser, XK_Escape);
        QVERIFY(zt::xtest::waitUntilGone(x, QStringLiteral("Přihlášení")));
        ++commandsSent;
        stateNow();
        QVERIFY(closeUnchanged(x, program, window));
    }
};

ZT_TEST_MAIN(TestSceneRequestsProgram)
#include "tst_scenerequestsprogram.moc"
