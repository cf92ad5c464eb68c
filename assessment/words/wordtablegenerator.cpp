/*
 * Reads the tab-separated list, merges spellings that differ only in case, and writes each kept
 * word as three encoded counts, its character codes and a 0. Bad input stops the run with an error
 * code, while unwanted words are only logged and skipped. The source is written last, so such a
 * stop leaves an earlier source file as it was. Entries sit in a map keyed by the lower-case word,
 * so the output order does not depend on the input order.
 */
#include "assessment/words/wordtablegenerator.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QMap>
#include <QSaveFile>
#include <QTextStream>

namespace zt {

namespace {

struct GeneratorEntry {
    QString form;
    qint64 counts[3] = {0, 0, 0};
};

// The largest value that two units of 15 bits can hold, 2^30 - 1, and so the limit of
// numberUnits().
const qint64 maxCorpusCount = 1073741823;

bool isCzechLetter(ushort c)
{
    static const QString czech = QStringLiteral("ÁÉĚÍÓÚŮÝČĎŇŘŠŤŽáéěíóúůýčďňřšťž");
    return czech.contains(QChar(c));
}

// Letters of other languages only drop the word; other characters stop the tool.
bool isForeignLetter(ushort c)
{
    // Czech letters never get here, as the caller tests them first. A character outside these
    // ranges, such as 0x180 to 0x392, makes the tool stop with code 7.
    if (c > 0x392)
        return true;
    if (c >= 0xC0 && c <= 0xFF)
        return c != 0xD7 && c != 0xF7;
    return c >= 0x100 && c <= 0x17F;
}

int countLower(const QString &w)
{
    int n = 0;
    for (QChar c : w)
        n += c.isLower() ? 1 : 0;
    return n;
}

int countUpper(const QString &w)
{
    int n = 0;
    for (QChar c : w)
        n += c.isUpper() ? 1 : 0;
    return n;
}

bool readCount(const QByteArray &field, qint64 min, qint64 max, qint64 &value)
{
    bool ok = false;
    value = field.toLongLong(&ok);
    return ok && value >= min && value <= max;
}

// Writes one unit up to 0x7FFF, else two: a high one with the top bit set, then the low 15 bits.
// 100000 is 3 * 32768 + 1696 and is written as 32771 and 1696. A high unit is at least 0x8001, so
// it differs from the 0x8000 of the end mark.
QString numberUnits(qint64 v)
{
    QString s;
    if (v > 0x7FFF)
        s += QString::number(0x8000 + (v >> 15)) + QLatin1Char(',');
    s += QString::number(v & 0x7FFF) + QLatin1String(", ");
    return s;
}

} // namespace

// Praha and praha give 1, while USA, aB and an empty word give 0.
int spellingCaseClass(const QString &word)
{
    const int lower = countLower(word);
    const int upper = countUpper(word);
    if (lower == 0)
        return 0;
    if (upper == 0)
        return 1;
    return upper == 1 && !word.isEmpty() && word.at(0).isUpper() ? 1 : 0;
}

// Compares the case class, then prefers more lower-case letters, then fewer capitals, then a
// capital in front. praha beats Praha, both of class 1, with 5 lower-case letters against 4. Equal
// forms give false, so the kept one stays.
bool preferSpelling(const QString &a, const QString &b)
{
    const int ca = spellingCaseClass(a);
    const int cb = spellingCaseClass(b);
    if (ca != cb)
        return ca > cb;
    if (countLower(a) != countLower(b))
        return countLower(a) > countLower(b);
    if (countUpper(a) != countUpper(b))
        return countUpper(a) < countUpper(b);
    const bool aUpper = !a.isEmpty() && a.at(0).isUpper();
    const bool bUpper = !b.isEmpty() && b.at(0).isUpper();
    return aUpper && !bUpper;
}

int generateWordTableSource(const QString &inputPath, const QString &outputDir)
{
    QFile logFile(QDir(outputDir).filePath(QStringLiteral("showwordslistsrc.log")));
    if (!logFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    QTextStream log(&logFile);
    log.setCodec("UTF-8");
    auto logLine = [&log](const QString &text) { log << text << '\n'; };

    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        logLine(QStringLiteral("Cannot open source file."));
        return 2;
    }
    // A final line break leaves one empty piece, dropped here; an empty line elsewhere stops the
    // run as invalid.
    QList<QByteArray> lines = input.readAll().split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    QMap<QString, GeneratorEntry> entries;
    for (const QByteArray &rawLine : qAsConst(lines)) {
        QByteArray line = rawLine;
        if (line.endsWith('\r'))
            line.chop(1);
        const QString lineText = QString::fromUtf8(line);
        const QList<QByteArray> fields = line.split('\t');
        qint64 n2 = 0, total = 0, counts[3] = {0, 0, 0};
        // Field 1 is the word, 3 the total and 4 to 6 the counts; field 0 is not read and field 2
        // is only checked.
        bool valid = fields.size() >= 7 && readCount(fields.at(2), 1, Q_INT64_C(0x7FFFFFFFFFFF), n2)
            && readCount(fields.at(3), 1, Q_INT64_C(0x7FFFFFFFFFFF), total);
        for (int k = 0; valid && k < 3; ++k)
            valid = readCount(fields.at(4 + k), 0, maxCorpusCount, counts[k]);
        // The total may differ from the sum by one: for 33 + 33 + 33 a total of 100 passes and 101
        // does not.
        if (valid)
            valid = qAbs(total - (counts[0] + counts[1] + counts[2])) <= 1;
        if (!valid) {
            logLine(QStringLiteral("Invalid line: ") + lineText);
            return 3;
        }

        const QByteArray raw = fields.at(1);
        if (raw.isEmpty()) {
            logLine(QStringLiteral("Empty word: ") + lineText);
            return 4;
        }
        // Tested before the byte check below, which would stop the whole run at a _ or a # instead
        // of dropping the word.
        static const char *const unwanted[] = {"&amp;", "_", "^", "*", "@", "~", "#", "+", "/"};
        bool dropped = false;
        for (const char *u : unwanted)
            dropped = dropped || raw.contains(u);
        if (dropped) {
            logLine(QStringLiteral("Vyrazeno kvuli nezadoucimu  ASCII  znaku: ") + QString::fromUtf8(raw));
            continue;
        }
        for (char ch : raw) {
            const uchar b = uchar(ch);
            const bool fine = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || b == '-' || b == '.'
                || b == '\'' || b >= 0x80;
            if (!fine) {
                logLine(QStringLiteral("Divny znak ve slove: ") + QString::fromUtf8(raw));
                return 5;
            }
        }
        QString word = QString::fromUtf8(raw);
        if (word.isEmpty() || word.contains(QChar(QChar::ReplacementCharacter))) {
            logLine(QStringLiteral("UTF8 error."));
            return 6;
        }
        // Both become a plain apostrophe before the letter check, where U+00B4 would stop the tool
        // and U+2019 would drop the word as foreign.
        word.replace(QChar(0x00B4), QLatin1Char('\''));
        word.replace(QChar(0x2019), QLatin1Char('\''));
        bool foreign = false;
        for (QChar c : qAsConst(word)) {
            const ushort u = c.unicode();
            if (u <= 127 || isCzechLetter(u))
                continue;
            if (isForeignLetter(u)) {
                // The loop goes on, so a strange character later in the word still stops the run.
                foreign = true;
                continue;
            }
            logLine(QStringLiteral("Divny znak ") + QString::number(u) + QStringLiteral(" ve slove: ") + word);
            return 7;
        }
        if (foreign) {
            logLine(QStringLiteral("Vyrazeno kvuli nezadoucimu UNICODE znaku: ") + word);
            continue;
        }

        const QString key = word.toLower();
        auto it = entries.find(key);
        if (it == entries.end()) {
            GeneratorEntry e;
            e.form = word;
            for (int k = 0; k < 3; ++k)
                e.counts[k] = counts[k];
            entries.insert(key, e);
        } else {
            for (int k = 0; k < 3; ++k)
                it->counts[k] += counts[k];
            if (preferSpelling(word, it->form))
                it->form = word;
        }
    }

    QString body;
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        const GeneratorEntry &e = it.value();
        // Judged after merging: USA alone is left out, but with usa also in the list the entry is
        // written as usa with both counts.
        if (spellingCaseClass(e.form) == 0) {
            logLine(QStringLiteral("Vyrazeno kvuli velikosti pismen: ") + e.form);
            continue;
        }
        // Merged sums can pass the limit checked on single lines, so they are cut to it here.
        for (qint64 c : e.counts)
            body += numberUnits(qMin(c, maxCorpusCount));
        for (QChar c : e.form)
            body += QString::number(c.unicode()) + QLatin1Char(',');
        body += QStringLiteral("0, // ") + e.form + QLatin1Char('\n');
    }

    QSaveFile out(QDir(outputDir).filePath(QStringLiteral("showwordslistsrc.cpp")));
    if (!out.open(QIODevice::WriteOnly))
        return 30;
    QString text = QStringLiteral("// The corpus word table, written by generateWordTableSource from the corpus list.\n"
                                  "#include \"assessment/words/showwordslistsrc.h\"\n\n"
                                  "namespace zt {\n\n"
                                  "const quint16 ShowWordsListSrc::data16[] = {\n"
                                  "#ifndef ZT_PLAYER_EDITION\n");
    text += body;
    text += QStringLiteral("#endif\n0x8000, 0x8000\n};\n\n} // namespace zt\n");
    out.write(text.toUtf8());
    // Also fails if the write before it failed, and replaces the target only on success.
    if (!out.commit())
        return 30;
    return 0;
}

} // namespace zt
