// XML page files from outside conversions. The first byte picks the import's
// options, the next eight bytes make corrections, the rest is the file.
// - The correcting filter must give, in one read and in reads of one byte, the
//   bytes of the file with each correction in place of its byte (and "~" for
//   forbidden bytes in tilde mode).
// - The two searches of the pre-scan give -1 or the index of their character.
// - The pre-scan, answered through its seams, and the import's readers over
//   the corrected file end with a text, never a crash; the import writes
//   nothing outside the document's folder, and everything it wrote is taken
//   back with its savepoint. The document is a real one in the fuzzing folder.

#include "fuzzsupport.h"

#include "common/parsing/importxmlinput.h"
#include "common/parsing/xmlpagescan.h"
#include "common/paths/documentpaths.h"
#include "dialogs/transfer/xmlpageimport.h"
#include "document/database/sqlsavepoint.h"
#include "document/records/documentrecords.h"
#include "document/scrivofile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <algorithm>

namespace {

zt::ScrivoFile *fuzzXmlpagesDocument = nullptr;
QString fuzzXmlpagesSourceDir;

// The corrected stream as the filter must give it.
QByteArray fuzzXmlpagesExpected(const QByteArray &file, const zt::ImportXMLCorrections &corrections, bool tilde)
{
    QByteArray out;
    int next = 0;
    for (int i = 0; i < file.size(); ++i) {
        if (next < corrections.size() && corrections.at(next)->position() == i) {
            out += corrections.at(next)->replacement;
            ++next;
            continue;
        }
        const unsigned char byte = static_cast<unsigned char>(file.at(i));
        out += tilde && zt::isIllegalXmlByte(byte) ? '~' : char(byte);
    }
    return out;
}

void fuzzXmlpagesFilter(const QByteArray &file, const uint8_t *spec)
{
    if (file.isEmpty())
        return;
    static const char *const replacements[] = {"", "~", "&lt;", "&amp;"};
    zt::ImportXMLCorrections corrections;
    QList<qint64> positions;
    for (int i = 0; i < 4; ++i)
        positions << qint64(spec[i]) * 7 % file.size();
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    for (int i = 0; i < positions.size(); ++i) {
        const qint64 at = positions.at(i);
        corrections << new zt::ImportXMLCorrectionItem("", 0, at, static_cast<unsigned char>(file.at(int(at))),
                                                       replacements[spec[4 + i] % 4], "", 0);
    }
    const bool tilde = spec[0] & 1;
    const QByteArray expected = fuzzXmlpagesExpected(file, corrections, tilde);
    QBuffer source;
    source.setData(file);
    source.open(QIODevice::ReadOnly);
    {
        zt::ImportXMLInput whole(&source, &corrections, tilde);
        whole.open(QIODevice::ReadOnly);
        if (whole.size() != expected.size() || whole.readAll() != expected)
            zt::fuzz::fail("the filter's stream differs from the corrected file");
    }
    {
        zt::ImportXMLInput single(&source, &corrections, tilde);
        single.open(QIODevice::ReadOnly);
        QByteArray bytes;
        char c = 0;
        while (single.read(&c, 1) == 1)
            bytes += c;
        if (bytes != expected)
            zt::fuzz::fail("one-byte reads differ from one large read");
    }
    qDeleteAll(corrections);
}

void fuzzXmlpagesSearches(const QString &text)
{
    const int lessThan = zt::findStrayLessThan(text);
    if (lessThan != -1 && (lessThan < 0 || lessThan >= text.size() || text.at(lessThan) != QLatin1Char('<')))
        zt::fuzz::fail("findStrayLessThan pointed at another character");
    const int ampersand = zt::findStrayAmpersand(text);
    if (ampersand != -1 && (ampersand < 0 || ampersand >= text.size() || text.at(ampersand) != QLatin1Char('&')))
        zt::fuzz::fail("findStrayAmpersand pointed at another character");
}

void fuzzXmlpagesImport(const QString &path, uint8_t options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    zt::ImportXMLCorrections corrections;
    bool tilde = false;
    zt::XmlPrescanQuestions questions;
    questions.askTilde = [options](const QString &, const QString &) {
        return options & 2 ? QMessageBox::Yes : QMessageBox::No;
    };
    questions.reviewCorrections = [](zt::ImportXMLCorrections &) { return true; };
    const QString prescan = zt::prescanXmlPageFile(corrections, tilde, file, questions);
    if (!prescan.isEmpty()) {
        if (!corrections.isEmpty())
            zt::fuzz::fail("a failed pre-scan left its corrections");
        return;
    }
    zt::ScrivoFile &document = *fuzzXmlpagesDocument;
    const int pagesBefore = zt::ScrivoFile::allPages().size();
    {
        zt::ImportXMLInput input(&file, &corrections, tilde);
        input.open(QIODevice::ReadOnly | QIODevice::Text);
        zt::XmlPageImport state;
        state.document = &document;
        state.documentDir = zt::currentDocumentDir();
        state.imagesFolderName = zt::imagesDirName();
        state.sourceDir = QDir(fuzzXmlpagesSourceDir);
        state.justFullPages = options & 4;
        state.includePageBackgrounds = options & 8;
        state.includeLetterCoords = options & 16;
        state.fillMode = options & 32;
        state.fillCount = 2;
        state.xmlSkip = (options >> 6) & 1;
        state.pageCounter = 1;
        state.reader.setDevice(&input);
        {
            zt::SqlSavepoint savepoint(document.connection(), "zt_fuzz_xml_pages");
            document.setActPageByOrd(1);
            while (!state.reader.atEnd() && !(state.reader.isStartElement() && state.reader.name() == QLatin1String("document")))
                state.reader.readNext();
            if (state.reader.isStartElement())
                zt::importXmlDocumentElement(state);
            savepoint.rollback();
        }
        const QDir documentDir(state.documentDir);
        for (const QString &written : state.copiedFiles) {
            if (!QDir::cleanPath(written).startsWith(documentDir.absolutePath() + QLatin1Char('/')))
                zt::fuzz::fail("the import wrote outside the document's folder");
            QFile::remove(written);
        }
        for (int i = state.createdFolders.size() - 1; i >= 0; --i)
            QDir().rmdir(state.createdFolders.at(i));
        state.reader.clear();
    }
    qDeleteAll(corrections);
    document.reloadPageCache();
    if (zt::ScrivoFile::allPages().size() != pagesBefore)
        zt::fuzz::fail("the savepoint did not take the import's pages back");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    zt::fuzz::prepare(argc, argv, true);
    const QString documentDir = zt::fuzz::freshDir(QStringLiteral("xmlpages-document"));
    fuzzXmlpagesDocument = new zt::ScrivoFile(documentDir + QStringLiteral("/titul.zt"), zt::DocumentRecord());
    zt::setCurrentDocument(fuzzXmlpagesDocument);
    zt::setCurrentDocumentDir(documentDir, 0);
    fuzzXmlpagesSourceDir = zt::fuzz::freshDir(QStringLiteral("xmlpages-source"));
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    picture.save(fuzzXmlpagesSourceDir + QStringLiteral("/a.png"), "PNG");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 9 || size > 65536)
        return 0;
    const QByteArray file(reinterpret_cast<const char *>(data) + 9, int(size - 9));
    fuzzXmlpagesFilter(file, data + 1);
    fuzzXmlpagesSearches(QString::fromUtf8(file.left(512)));
    const QString path = fuzzXmlpagesSourceDir + QStringLiteral("/pages.xml");
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(file) != file.size())
        return 0;
    out.close();
    fuzzXmlpagesImport(path, data[0]);
    return 0;
}
