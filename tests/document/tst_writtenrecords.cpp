// The record of the files a killed operation made (common/files/writtenrecord):
// a record made by the real writer for a document, as a kill leaves it, and
// then changed as a stranger, a teacher or a damaged disk would change what it
// names, or replaced by something that is no record of this program. Each case
// says which files go at the next clean-up of the document's folder; every
// other file, the document and the fake home included, stays byte-identical.

#include "support/emptydocument.h"
#include "support/filetree.h"
#include "support/testenv.h"

#include "common/files/temporaries.h"
#include "common/files/writtenrecord.h"
#include "document/files/rowsnamefile.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

using zt::test::TestEnv;

namespace {

enum WrittenrecordsCase {
    KilledImport,
    KilledBeforeIdentity,
    RecordOfRunningOperation,
    OtherDocumentSharesCopy,
    KilledExportThenOtherDocument,
    ExportInPlace,
    DocumentMissing,
    DocumentUnreadable,
    NamesDocument,
    NamesDocumentDot,
    NamesDocumentDotDot,
    LinkAsMiddleComponent,
    LinkAsLastComponent,
    AbsolutePathOutside,
    OutsideMediaFolders,
    PlantedBesideDocument,
    RecordNotPrivate,
    FolderNotPrivate,
    RecordOfOtherUser,
    FolderOfOtherUser,
    BadLine,
    FileRewrittenInPlace,
    FileReplaced,
    NonEmptyFileListedBeforeMade,
};

QByteArray writtenrecordsEncoded(const QString &path)
{
    return QFile::encodeName(path).toPercentEncoding("/");
}

// A record line of the file or folder at path as it is now.
QByteArray writtenrecordsLine(char tag, const QString &path, const QString &listedAs = QString())
{
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return QByteArray();
    QByteArray line = QByteArray(1, tag) + ' ' + writtenrecordsEncoded(listedAs.isEmpty() ? path : listedAs) + ' '
                      + QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino));
    if (tag == 'F')
        line += ' ' + QByteArray::number(qint64(st.st_size)) + ' ' + QByteArray::number(qint64(st.st_mtim.tv_sec))
                + ' ' + QByteArray::number(qint64(st.st_mtim.tv_nsec));
    return line + '\n';
}


} // namespace

class TestWrittenRecords : public QObject {
    Q_OBJECT

    QString m_root;
    QString m_doc;
    QString m_home;
    QString m_recordName;
    QString m_temporary;

    QString records() const { return zt::writtenRecordFolder(); }
    QString recordPath() const { return records() + QLatin1Char('/') + m_recordName; }

    // The operation of a killed run: a folder and two pictures copied for the
    // document, a third one cut off while it was written. Its record is read
    // as the kill left it (the process that wrote it no longer runs); the
    // writer itself is closed without its files being taken back.
    QByteArray killedOperation(const QString &document, zt::WrittenRecord::Kind kind, bool keepRunning,
                               zt::WrittenRecord &record)
    {
        record.open(document, kind);
        const QString source = m_root + QStringLiteral("/zdroj/");
        if (!zt::makeNewPath(m_doc + QStringLiteral("/images/sada"), &record)
            || !zt::copyNewFile(source + QStringLiteral("a.png"), m_doc + QStringLiteral("/images/sada/a.png"), &record)
            || !zt::copyNewFile(source + QStringLiteral("b.png"), m_doc + QStringLiteral("/images/b.png"), &record))
            return QByteArray();
        QFile cut;
        if (!record.newTemporary(cut, zt::temporaryPrefixFor(m_doc + QStringLiteral("/images/c.png")),
                                 zt::TemporaryName::EightHexDigitsTmp))
            return QByteArray();
        cut.write("a part of c.png");
        m_temporary = QDir(m_root).relativeFilePath(cut.fileName());
        cut.close();
        const QStringList names = QDir(records()).entryList(QDir::Files | QDir::Hidden);
        if (names.size() != 1)
            return QByteArray();
        m_recordName = names.first();
        const QByteArray bytes = zt::test::readTreeFile(recordPath());
        if (keepRunning)
            return bytes;
        record.finish();
        QByteArray killed = bytes;
        killed.replace("\nP " + QByteArray::number(qint64(::getpid())) + '\n', "\nP 0\n");
        return killed;
    }

    // Everything below the case's folder: the document's folder, the sources
    // and the fake home, one line each (see treeSnapshot).
    QStringList folders() const
    {
        return zt::test::treeSnapshot(m_root);
    }

    // No record of an earlier case, and the records folder as the program makes it.
    void freshRecords()
    {
        ::chmod(QFile::encodeName(records()).constData(), 0700);
        QDir(records()).removeRecursively();
    }

    bool plant(const QByteArray &bytes, mode_t mode = 0600)
    {
        if (!zt::test::writeTreeFile(recordPath(), bytes))
            return false;
        return ::chmod(QFile::encodeName(recordPath()).constData(), mode) == 0;
    }

private slots:
    void checks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("gone");
        QTest::addColumn<bool>("recordStays");
        const QStringList copies{QStringLiteral("doc/images/sada/a.png"), QStringLiteral("doc/images/b.png"),
                                 QStringLiteral("doc/images/sada"), QStringLiteral("<temporary>")};
        QTest::newRow("a killed import: its copies, its folder and its cut-off copy go")
            << int(KilledImport) << copies << false;
        QTest::newRow("killed after listing a copy, before it was made: the empty file goes too")
            << int(KilledBeforeIdentity) << (QStringList(copies) << QStringLiteral("doc/images/.d.png.0badf00d.tmp"))
            << false;
        QTest::newRow("the record of a running operation") << int(RecordOfRunningOperation) << QStringList() << true;
        QTest::newRow("a listed folder where another document keeps pictures, one of them a copy it shares")
            << int(OtherDocumentSharesCopy)
            << QStringList{QStringLiteral("doc/images/b.png"), QStringLiteral("<temporary>")} << false;
        QTest::newRow("a killed export, then another document in that folder")
            << int(KilledExportThenOtherDocument)
            << QStringList{QStringLiteral("doc/images/sada/a.png"), QStringLiteral("doc/images/b.png"),
                           QStringLiteral("<temporary>")}
            << false;
        QTest::newRow("an export that was put in place") << int(ExportInPlace) << QStringList() << false;
        QTest::newRow("a record whose document is missing") << int(DocumentMissing) << QStringList() << true;
        QTest::newRow("a record whose document cannot be read") << int(DocumentUnreadable) << QStringList() << true;
        QTest::newRow("naming the document") << int(NamesDocument) << QStringList() << false;
        QTest::newRow("naming the document as ./x.zt") << int(NamesDocumentDot) << QStringList() << true;
        QTest::newRow("naming the document as images/../x.zt") << int(NamesDocumentDotDot) << QStringList() << true;
        QTest::newRow("a link as the middle component") << int(LinkAsMiddleComponent) << QStringList() << false;
        QTest::newRow("a link as the last component") << int(LinkAsLastComponent) << QStringList() << false;
        QTest::newRow("an absolute path outside the document") << int(AbsolutePathOutside) << QStringList() << false;
        QTest::newRow("another document, notes and a photo folder beside the document")
            << int(OutsideMediaFolders) << QStringList() << false;
        QTest::newRow("planted beside the document") << int(PlantedBesideDocument) << QStringList() << true;
        QTest::newRow("a record others may read and write") << int(RecordNotPrivate) << QStringList() << true;
        QTest::newRow("a records folder others may enter") << int(FolderNotPrivate) << QStringList() << true;
        QTest::newRow("a record of another user") << int(RecordOfOtherUser) << QStringList() << true;
        QTest::newRow("a records folder of another user") << int(FolderOfOtherUser) << QStringList() << true;
        QTest::newRow("a line this program never writes") << int(BadLine) << QStringList() << true;
        QTest::newRow("a copy written again in place after the kill") << int(FileRewrittenInPlace) << QStringList()
                                                                       << false;
        QTest::newRow("a copy replaced by another file after the kill") << int(FileReplaced) << QStringList() << false;
        QTest::newRow("a file with bytes where a copy was about to be made")
            << int(NonEmptyFileListedBeforeMade) << QStringList() << false;
    }

    void checks()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, gone);
        QFETCH(bool, recordStays);
        const bool asRoot = ::geteuid() == 0;
        if ((kind == RecordOfOtherUser || kind == FolderOfOtherUser) && !asRoot)
            QSKIP("giving a file to another user needs root");

        m_root = TestEnv::freshDir(QStringLiteral("case-%1").arg(kind));
        m_doc = m_root + QStringLiteral("/doc");
        m_home = m_root + QStringLiteral("/home");
        freshRecords();
        QVERIFY(zt::test::writePictureDocument(m_doc + QStringLiteral("/x.zt"), {QStringLiteral("images/vlastni.png")}));
        for (const char *name : {"a.png", "b.png"})
            QVERIFY(zt::test::writeTreeFile(m_root + QStringLiteral("/zdroj/") + QLatin1String(name),
                                            QByteArray("picture ") + name));
        QVERIFY(zt::test::writeTreeFile(m_home + QStringLiteral("/secret.txt"), "the teacher's secret"));
        QVERIFY(zt::test::writeTreeFile(m_home + QStringLiteral("/.ssh/id_ed25519"), "a private key"));
        QVERIFY(zt::test::writeTreeFile(m_doc + QStringLiteral("/poznamky.txt"), "notes"));
        QVERIFY(zt::test::writeTreeFile(m_doc + QStringLiteral("/Obrazky/foto.jpg"), "a photo"));

        const QString document = m_doc + QStringLiteral("/x.zt");
        const bool isExport = kind == KilledExportThenOtherDocument || kind == ExportInPlace;
        const QString recordFor = isExport                 ? m_doc + QStringLiteral("/e.zt")
                                  : kind == DocumentMissing ? m_doc + QStringLiteral("/zmizely.zt")
                                                            : document;
        zt::WrittenRecord writer;
        QByteArray record =
            killedOperation(recordFor, isExport ? zt::WrittenRecord::Kind::Export : zt::WrittenRecord::Kind::Rows,
                            kind == RecordOfRunningOperation, writer);
        QVERIFY2(!record.isEmpty(), "the operation made no record");
        const QString a = m_doc + QStringLiteral("/images/sada/a.png");
        const QString b = m_doc + QStringLiteral("/images/b.png");
        mode_t recordMode = 0600;

        switch (WrittenrecordsCase(kind)) {
        case KilledImport:
        case DocumentMissing:
            break;
        case RecordOfRunningOperation:
            // Its file is the one the writer holds open.
            record.clear();
            break;
        case KilledBeforeIdentity: {
            const QString listed = m_doc + QStringLiteral("/images/.d.png.0badf00d.tmp");
            record += "T " + writtenrecordsEncoded(listed) + '\n';
            QVERIFY(zt::test::writeTreeFile(listed, QByteArray()));
            break;
        }
        case OtherDocumentSharesCopy:
            QVERIFY(zt::test::writePictureDocument(m_doc + QStringLiteral("/y.zt"),
                                           {QStringLiteral("images/sada/a.png"), QStringLiteral("images/sada/y.png")}));
            break;
        case KilledExportThenOtherDocument: {
            QStringList pictures;
            for (int i = 1; i <= 5; ++i)
                pictures << QStringLiteral("images/sada/u%1.png").arg(i);
            QVERIFY(zt::test::writePictureDocument(m_doc + QStringLiteral("/ucebnice.zt"), pictures));
            break;
        }
        case ExportInPlace:
            QVERIFY(QFile::copy(document, m_doc + QStringLiteral("/e.zt")));
            break;
        case DocumentUnreadable:
            QVERIFY(zt::test::writeTreeFile(document, QByteArray(4096, 'x')));
            break;
        case NamesDocument:
            record += writtenrecordsLine('F', document);
            break;
        case NamesDocumentDot:
            record += writtenrecordsLine('F', document, m_doc + QStringLiteral("/./x.zt"));
            break;
        case NamesDocumentDotDot:
            record += writtenrecordsLine('F', document, m_doc + QStringLiteral("/images/../x.zt"));
            break;
        case LinkAsMiddleComponent:
            // The pictures folder moved into the home (every file and folder
            // keeps its identity) and a link in its place.
            QVERIFY(QFile::rename(m_doc + QStringLiteral("/images"), m_home + QStringLiteral("/obrazky")));
            QVERIFY(QFile::link(m_home + QStringLiteral("/obrazky"), m_doc + QStringLiteral("/images")));
            break;
        case LinkAsLastComponent:
            QVERIFY(QFile::remove(b));
            QVERIFY(QFile::link(m_home + QStringLiteral("/secret.txt"), b));
            break;
        case AbsolutePathOutside:
            record += writtenrecordsLine('F', m_home + QStringLiteral("/secret.txt"));
            record += writtenrecordsLine('D', m_home + QStringLiteral("/.ssh"));
            break;
        case OutsideMediaFolders:
            QVERIFY(zt::test::writePictureDocument(m_doc + QStringLiteral("/moje.zt"), {}));
            record += writtenrecordsLine('F', m_doc + QStringLiteral("/moje.zt"));
            record += writtenrecordsLine('F', m_doc + QStringLiteral("/poznamky.txt"));
            record += writtenrecordsLine('D', m_doc + QStringLiteral("/Obrazky"));
            break;
        case PlantedBesideDocument:
            // The form earlier versions kept beside a document.
            QVERIFY(zt::test::writeTreeFile(m_doc + QStringLiteral("/.x.zt.AbC123.written"),
                                            "C images\nC poznamky.txt\nC ../home/secret.txt\nS images\n"));
            record.clear();
            break;
        case RecordNotPrivate:
            recordMode = 0666;
            break;
        case FolderNotPrivate:
            QVERIFY(::chmod(QFile::encodeName(records()).constData(), 0755) == 0);
            break;
        case RecordOfOtherUser:
            QVERIFY(plant(record));
            QVERIFY(::chown(QFile::encodeName(recordPath()).constData(), 65534, 65534) == 0);
            record.clear();
            break;
        case FolderOfOtherUser:
            QVERIFY(::chown(QFile::encodeName(records()).constData(), 65534, 65534) == 0);
            break;
        case BadLine:
            record += "X " + writtenrecordsEncoded(a) + '\n';
            break;
        case FileRewrittenInPlace: {
            QFile file(b);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("the teacher's own picture now");
            break;
        }
        case FileReplaced:
            QVERIFY(QFile::remove(a));
            QVERIFY(zt::test::writeTreeFile(a, "picture a.png"));
            break;
        case NonEmptyFileListedBeforeMade: {
            const QString listed = m_doc + QStringLiteral("/images/.d.png.0badf00d.tmp");
            record += "T " + writtenrecordsEncoded(listed) + '\n';
            QVERIFY(zt::test::writeTreeFile(listed, "someone's bytes"));
            break;
        }
        }
        if (!record.isEmpty())
            QVERIFY(plant(record, recordMode));

        const QStringList before = folders();
        const QString recordBefore = QString::fromLatin1(zt::test::readTreeFile(recordPath()).toHex());

        const int removed = zt::removeStaleWrittenRecords(m_doc, zt::rowsNameFile);

        // What went, and that everything else is as it was.
        QStringList expectedGone;
        for (const QString &path : gone)
            expectedGone << (path == QLatin1String("<temporary>") ? m_temporary : path);
        QStringList expected;
        for (const QString &line : before)
            if (!expectedGone.contains(line.section(QLatin1Char('|'), 0, 0)))
                expected << line;
        QCOMPARE(folders(), expected);
        QCOMPARE(removed, expectedGone.size());
        if (kind != PlantedBesideDocument) {
            QCOMPARE(QFileInfo::exists(recordPath()), recordStays);
            if (recordStays)
                QCOMPARE(QString::fromLatin1(zt::test::readTreeFile(recordPath()).toHex()), recordBefore);
        }
        QCOMPARE(QDir(m_doc).entryList({QStringLiteral("*.zt")}, QDir::Files).contains(QStringLiteral("x.zt")), true);

        if (kind == FolderOfOtherUser)
            QVERIFY(::chown(QFile::encodeName(records()).constData(), ::geteuid(), ::getegid()) == 0);
    }

    // A record whose document could not be asked is applied once it can.
    void waitingRecordIsAppliedLater()
    {
        m_root = TestEnv::freshDir(QStringLiteral("later"));
        m_doc = m_root + QStringLiteral("/doc");
        freshRecords();
        const QString document = m_doc + QStringLiteral("/x.zt");
        QVERIFY(zt::test::writePictureDocument(document, {QStringLiteral("images/vlastni.png")}));
        QVERIFY(zt::test::writeTreeFile(m_root + QStringLiteral("/zdroj/a.png"), "picture a.png"));
        QVERIFY(zt::test::writeTreeFile(m_root + QStringLiteral("/zdroj/b.png"), "picture b.png"));
        zt::WrittenRecord writer;
        const QByteArray record = killedOperation(document, zt::WrittenRecord::Kind::Rows, false, writer);
        QVERIFY(plant(record));
        // The document on a stick that is not there.
        QVERIFY(QFile::rename(document, document + QStringLiteral(".jinde")));
        QCOMPARE(zt::removeStaleWrittenRecords(m_doc, zt::rowsNameFile), 0);
        QVERIFY(QFileInfo::exists(m_doc + QStringLiteral("/images/b.png")));
        QVERIFY(QFile::rename(document + QStringLiteral(".jinde"), document));
        QCOMPARE(zt::removeStaleWrittenRecords(m_doc, zt::rowsNameFile), 4);
        QCOMPARE(zt::test::filesBelow(m_doc), QStringList({QStringLiteral("images/vlastni.png"), QStringLiteral("x.zt")}));
        QVERIFY(!QFileInfo::exists(recordPath()));
    }

    // A file the operation wrote again (a reference patched in a copied
    // page) is known by the identity of each writing.
    void fileWrittenAgainIsStillKnown()
    {
        m_root = TestEnv::freshDir(QStringLiteral("again"));
        m_doc = m_root + QStringLiteral("/doc");
        freshRecords();
        const QString document = m_doc + QStringLiteral("/x.zt");
        QVERIFY(zt::test::writePictureDocument(document, {}));
        QVERIFY(zt::test::writeTreeFile(m_root + QStringLiteral("/zdroj/page.html"), "<img src=\"../../a.png\">"));
        const QString copy = m_doc + QStringLiteral("/swf/exc0001/page.html");
        zt::WrittenRecord writer;
        writer.open(document);
        QVERIFY(zt::makeNewPath(QFileInfo(copy).absolutePath(), &writer));
        QVERIFY(zt::copyNewFile(m_root + QStringLiteral("/zdroj/page.html"), copy, &writer));
        QVERIFY(writer.placedHere(copy));
        QVERIFY(zt::rewriteFile(copy, "<img src=\"../../../a.png\">", &writer));
        QCOMPARE(zt::test::readTreeFile(copy), QByteArray("<img src=\"../../../a.png\">"));
        const QStringList names = QDir(records()).entryList(QDir::Files);
        QCOMPARE(names.size(), 1);
        m_recordName = names.first();
        QByteArray record = zt::test::readTreeFile(recordPath());
        writer.finish();
        record.replace("\nP " + QByteArray::number(qint64(::getpid())) + '\n', "\nP 0\n");
        QVERIFY(plant(record));
        QCOMPARE(zt::removeStaleWrittenRecords(m_doc, zt::rowsNameFile), 3);
        QCOMPARE(zt::test::filesBelow(m_doc), QStringList{QStringLiteral("x.zt")});
        QVERIFY(QDir(m_doc + QStringLiteral("/swf")).exists() == false);
    }

    // A copy never replaces a file that took its name meanwhile.
    void copyNeverReplaces()
    {
        m_root = TestEnv::freshDir(QStringLiteral("replace"));
        m_doc = m_root + QStringLiteral("/doc");
        freshRecords();
        QVERIFY(zt::test::writePictureDocument(m_doc + QStringLiteral("/x.zt"), {QStringLiteral("images/a.png")}));
        QVERIFY(zt::test::writeTreeFile(m_root + QStringLiteral("/zdroj/a.png"), "other bytes"));
        const QByteArray own = zt::test::readTreeFile(m_doc + QStringLiteral("/images/a.png"));
        zt::WrittenRecord writer;
        writer.open(m_doc + QStringLiteral("/x.zt"));
        QVERIFY(!zt::copyNewFile(m_root + QStringLiteral("/zdroj/a.png"), m_doc + QStringLiteral("/images/a.png"),
                                 &writer));
        QVERIFY(!zt::writeNewFile(m_doc + QStringLiteral("/images/a.png"), "bytes", &writer));
        QCOMPARE(zt::test::readTreeFile(m_doc + QStringLiteral("/images/a.png")), own);
        QCOMPARE(zt::test::filesBelow(m_doc + QStringLiteral("/images")), QStringList{QStringLiteral("a.png")});
    }
};

ZT_TEST_MAIN(TestWrittenRecords)
#include "tst_writtenrecords.moc"
