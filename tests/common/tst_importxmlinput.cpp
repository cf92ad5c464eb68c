// The corrected view of an XML page file: corrections put in place of their
// byte, reads of any size and start giving the same stream, tilde mode, the
// size, and the byte test every part of the page import shares.

#include "support/testenv.h"

#include "common/parsing/importxmlinput.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <QtTest/QtTest>

using zt::ImportXMLCorrectionItem;
using zt::ImportXMLCorrections;
using zt::ImportXMLInput;

namespace {

// Positions count bytes of the source, not of the corrected stream.
struct Fix {
    qint64 position;
    QByteArray replacement;
};

// Owns the records for one case.
struct CorrectionList {
    // The byte to be replaced is looked up in the source, so each position must lie inside it.
    explicit CorrectionList(const QList<Fix> &fixes, const QByteArray &source)
    {
        for (const Fix &fix : fixes)
            list << new ImportXMLCorrectionItem("", 0, fix.position, quint8(source.at(int(fix.position))),
                                                fix.replacement.constData(), "", 0);
    }
    // The records die here while inputs hold a pointer to the list, so a case declares its
    // CorrectionList before the input that uses it.
    ~CorrectionList() { qDeleteAll(list); }
    ImportXMLCorrections list;
};

// The whole stream, read in pieces of `chunk` bytes straight from readData
// (unbuffered, so every call reaches the filter).
QByteArray readAll(QIODevice &device, int chunk)
{
    QByteArray all;
    QByteArray piece(chunk, '\0');
    for (;;) {
        // The last piece may be shorter than asked: 6 bytes in chunks of 4 come as 4 and 2. Both
        // the end (0) and an error (-1) stop the loop, so an error shows up as a stream that is
        // too short.
        const qint64 got = device.read(piece.data(), chunk);
        if (got <= 0)
            break;
        all += piece.left(int(got));
    }
    return all;
}

// A source whose reads fail, as a file on a failing disk does.
class FailingSource : public QBuffer
{
public:
    using QBuffer::QBuffer;

protected:
    // Size and position still come from QBuffer, so the failure appears only once bytes are asked
    // for.
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

class TestImportXmlInput : public QObject
{
    Q_OBJECT

private slots:
    void correctedStream_data()
    {
        QTest::addColumn<QByteArray>("source");
        QTest::addColumn<QList<Fix>>("fixes");
        QTest::addColumn<bool>("tilde");
        QTest::addColumn<QByteArray>("stream");

        QTest::newRow("no corrections") << QByteArray("<a>x</a>") << QList<Fix>() << false << QByteArray("<a>x</a>");
        QTest::newRow("less-than as entity") << QByteArray("a<b") << QList<Fix>{{1, "&lt;"}} << false
                                             << QByteArray("a&lt;b");
        // The literal is split because a hex escape takes every hex digit after it: "\x01cd" would
        // be one character.
        QTest::newRow("empty drops the byte") << QByteArray("ab\x01" "cd") << QList<Fix>{{2, ""}} << false
                                              << QByteArray("abcd");
        QTest::newRow("adjacent corrections") << QByteArray("x<&y") << QList<Fix>{{1, "&lt;"}, {2, "&amp;"}} << false
                                              << QByteArray("x&lt;&amp;y");
        QTest::newRow("first and last byte") << QByteArray("&ab&") << QList<Fix>{{0, "&amp;"}, {3, "&amp;"}} << false
                                             << QByteArray("&amp;ab&amp;");
        // Six control bytes turn into six tildes while tab, LF, CR and the blank pass, so the
        // length stays 12.
        QTest::newRow("tilde mode") << QByteArray("a\x01\x08\x0b\x0c\x0e\x1f\t\n\r b", 12) << QList<Fix>() << true
                                    << QByteArray("a~~~~~~\t\n\r b", 12);
        QTest::newRow("tilde keeps NUL") << QByteArray("a\0b", 3) << QList<Fix>() << true << QByteArray("a\0b", 3);
        // The mode works on source bytes: \x02 turns into a tilde, the \x03 put in by the
        // correction stays.
        QTest::newRow("replacement never tilded") << QByteArray("a<\x02") << QList<Fix>{{1, "\x03"}} << true
                                                  << QByteArray("a\x03~");
    }

    void correctedStream()
    {
        QFETCH(QByteArray, source);
        QFETCH(QList<Fix>, fixes);
        QFETCH(bool, tilde);
        QFETCH(QByteArray, stream);

        QBuffer file(&source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        CorrectionList corrections(fixes, source);
        // Chunks of 1 to 3 bytes split a replacement such as "&lt;" over several calls, 4096 takes
        // the stream in one. Each round makes a new input over the same file, which earlier rounds
        // have already read, so the input has to find its own place in the source.
        for (int chunk : {1, 2, 3, 4096}) {
            ImportXMLInput input(&file, &corrections.list, tilde);
            QCOMPARE(input.size(), qint64(stream.size()));
            QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
            QCOMPARE(readAll(input, chunk), stream);
            QCOMPARE(input.read(1), QByteArray());
        }
        // Every start position, as a reader seeking back would come.
        ImportXMLInput input(&file, &corrections.list, tilde);
        QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        for (int start = 0; start <= stream.size(); ++start) {
            QVERIFY(input.seek(start));
            QCOMPARE(input.read(stream.size() + 5), stream.mid(start));
        }
    }

    void readsInsideAReplacement()
    {
        QByteArray source("a<b");
        QBuffer file(&source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        CorrectionList corrections({{1, "&lt;"}}, source);
        ImportXMLInput input(&file, &corrections.list, false);
        QCOMPARE(input.size(), qint64(6));
        QVERIFY(input.open(QIODevice::ReadOnly));
        // Byte 2 of "a&lt;b" is the "l" inside the entity, while byte 2 of the source is "b".
        QVERIFY(input.seek(2));
        QCOMPARE(input.readAll(), QByteArray("lt;b"));
        QVERIFY(!input.isSequential());
        QCOMPARE(input.write("x"), qint64(-1));
        input.close();
        QVERIFY(file.isOpen());
    }

    void shortAndFailedSources()
    {
        // A file that came short after the size was taken: the bytes made so
        // far, the replacement included.
        QByteArray source("a<bcdef");
        QBuffer file(&source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        CorrectionList corrections({{1, "&lt;"}}, source);
        ImportXMLInput shortInput(&file, &corrections.list, false);
        QCOMPARE(shortInput.size(), qint64(10));
        // QBuffer works on the array itself, so cutting the array shortens the open file: "a<b" is
        // left, which gives 6 bytes of stream instead of 7 - 1 + 4 = 10.
        source.truncate(3);
        QVERIFY(shortInput.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        QCOMPARE(shortInput.read(100), QByteArray("a&lt;b"));

        // A read error is a failure, even after the replacement was copied.
        QByteArray failing("&xyz");
        FailingSource broken(&failing);
        QVERIFY(broken.open(QIODevice::ReadOnly));
        CorrectionList fix({{0, "&amp;"}}, failing);
        ImportXMLInput input(&broken, &fix.list, false);
        QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
        char buffer[16];
        // The overload with a buffer is needed here: it tells an error (-1) from the end (0),
        // where the one returning QByteArray gives an empty array for both.
        QCOMPARE(input.read(buffer, sizeof buffer), qint64(-1));
    }

    void theReaderReadsTheMendedFile()
    {
        QByteArray source("<?xml version=\"1.0\"?>\n<page><t>1 < 2 & 3\x01</t></page>");
        QBuffer file(&source);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The blanks in the pattern skip the "<" of the tags; the 1 steps from the blank to the
        // character itself.
        const int less = source.indexOf(" < ") + 1;
        const int amp = source.indexOf(" & ") + 1;
        CorrectionList corrections({{less, "&lt;"}, {amp, "&amp;"}}, source);
        // Tilde mode handles the \x01, which no correction covers and which the reader would
        // refuse as illegal in XML 1.0.
        ImportXMLInput input(&file, &corrections.list, true);
        QVERIFY(input.open(QIODevice::ReadOnly | QIODevice::Text));
        QXmlStreamReader reader(&input);
        QString text;
        // The text may arrive as several Characters tokens, so the pieces are joined. An error
        // ends the loop too, which is why hasError is checked after it.
        while (!reader.atEnd())
            if (reader.readNext() == QXmlStreamReader::Characters)
                text += reader.text();
        QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
        QCOMPARE(text, QStringLiteral("1 < 2 & 3~"));
        // The source itself is never changed.
        QVERIFY(source.contains("1 < 2 & 3\x01"));
    }

    void illegalBytes()
    {
        QByteArray illegal;
        for (int byte = 0; byte < 256; ++byte)
            if (zt::isIllegalXmlByte(quint8(byte)))
                illegal += char(byte);
        QByteArray expected;
        // Starts at 1 because NUL does not count as illegal, in line with the tilde row that keeps
        // it.
        for (int byte = 1; byte < 32; ++byte)
            if (byte != 9 && byte != 10 && byte != 13)
                expected += char(byte);
        QCOMPARE(illegal, expected);
    }

    void recordKeepsItsContext()
    {
        const ImportXMLCorrectionItem item("abc", 2, 1234, 0x1F, "", "xyz", 3);
        QCOMPARE(item.position(), qint64(1234));
        QCOMPARE(item.sourceByte(), 0x1F);
        QCOMPARE(item.before, QByteArray("ab"));
        QCOMPARE(item.after, QByteArray("xyz"));
        QVERIFY(item.replacement.isEmpty());
    }
};

Q_DECLARE_METATYPE(Fix)

ZT_TEST_MAIN(TestImportXmlInput)
#include "tst_importxmlinput.moc"
