/*
 * Turns RTF into an HTML page in three steps: tokenizeRtf cuts the bytes into text, braces and
 * control words, parseRtf runs the tokens through a state of format and alignment into paragraphs
 * of runs, and writeRtfHtml prints the runs with a style sheet. A token's param tells its kind: -1
 * is text, already escaped for HTML, -2 a brace or a control word without a number, and 0 or more
 * a control word's number. Input that breaks the expected form is refused as a whole, with an
 * empty result. Raw text bytes are not transcoded; the page names their code page instead.
 */
#include "common/parsing/rtftohtml.h"

#include <QHash>
#include <QSet>

namespace zt {

namespace {

bool rtftohtmlIsControl(const RtfToken &t)
{
    return t.param != -1 && t.word != "{" && t.word != "}";
}

bool rtftohtmlIsBrace(const RtfToken &t, char brace)
{
    // The param test matters: an escaped brace byte such as \'7b reaches the list as text, with
    // param -1, and must not count as structure.
    return t.param == -2 && t.word.size() == 1 && t.word.at(0) == brace;
}

void rtftohtmlAppendEscaped(QByteArray &buffer, char c)
{
    if (c == '&')
        buffer += "&amp;";
    else if (c == '<')
        buffer += "&lt;";
    else if (c == '>')
        buffer += "&gt;";
    else
        buffer += c;
}

// A character given by its UTF-16 unit. A low surrogate right after the entity
// of a high one joins it into the entity of the whole character.
void rtftohtmlAppendUnit(QByteArray &buffer, int unit)
{
    if (unit >= 0xDC00 && unit <= 0xDFFF && buffer.endsWith(';')) {
        const int amp = buffer.lastIndexOf("&#");
        if (amp >= 0) {
            bool ok = false;
            // If other text stands between the last numeric entity and the final semicolon, toInt
            // fails and the unit is written on its own.
            const int high = buffer.mid(amp + 2, buffer.size() - amp - 3).toInt(&ok);
            if (ok && high >= 0xD800 && high <= 0xDBFF) {
                buffer.truncate(amp);
                // 55357 then 56832 gives 65536 + (61 << 10) + 512 = 128512. The high half must
                // still be in the buffer: a control word between the two flushes it, and both then
                // keep their own entities.
                unit = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
            }
        }
    }
    buffer += "&#" + QByteArray::number(unit) + ';';
}

void rtftohtmlFlush(QList<RtfToken> &tokens, QByteArray &buffer)
{
    // Called before each brace or control token is added, so that text keeps its place; an empty
    // buffer adds no token.
    if (buffer.isEmpty())
        return;
    tokens.append(RtfToken{buffer, -1});
    buffer.clear();
}

// A font name as it may stand in a quoted CSS family: no control bytes, no
// backslash (it would escape the closing quote), and no single quote when the
// name will be enclosed in single quotes.
QByteArray rtftohtmlSafeFontName(const QByteArray &name)
{
    // Follows quoteFontFamily, which picks single quotes exactly when the name holds a double one:
    // A"B'C leaves as A"BC.
    const bool singleQuoted = name.contains('"');
    QByteArray out;
    for (char c : name) {
        const uchar u = uchar(c);
        if (u < 0x20 || c == '\\' || (singleQuoted && c == '\''))
            continue;
        out += c;
    }
    return out;
}

// The classes that the body has used, gathered while it is written, so that the style sheet
// defines just those. The keys carry the information and come out sorted and without duplicates;
// the values are not read. A size of -1 asks for the fsi class. Fonts are missing here because
// their rules come from the font table, used or not.
struct RtftohtmlRecords {
    QMap<char, bool> aligns;
    QMap<int, bool> sizes;
    QMap<int, bool> bolds;
    QMap<int, bool> italics;
};

// The full class list of a run: font 0, size 24 and bold give "f0 fs24 b1". Unset values (-1) and
// switched-off bold or italic add nothing, and underline and strike are left to the tags of
// writeRtfHtml.
QByteArray rtftohtmlRunClasses(const RtfCharFormat &f, RtftohtmlRecords &rec)
{
    QList<QByteArray> parts;
    if (f.font >= 0)
        parts << "f" + QByteArray::number(f.font);
    if (f.size >= 0) {
        parts << "fs" + QByteArray::number(f.size);
        rec.sizes.insert(f.size, true);
    }
    if (f.bold) {
        parts << "b1";
        rec.bolds.insert(1, true);
    }
    if (f.italic) {
        parts << "i1";
        rec.italics.insert(1, true);
    }
    QByteArray out;
    for (const QByteArray &p : parts)
        out += (out.isEmpty() ? "" : " ") + p;
    return out;
}

// Only what differs from the paragraph's first run, whose classes sit on the div and are
// inherited. So bold and italic need classes to switch them off: with a base of "f0 fs24 b1", a
// run of the same font and size without bold gives "b0".
QByteArray rtftohtmlRunClassesRelative(const RtfCharFormat &f, RtftohtmlRecords &rec, const RtfCharFormat &base)
{
    QList<QByteArray> parts;
    if (f.font != base.font && f.font >= 0)
        parts << "f" + QByteArray::number(f.font);
    if (f.size != base.size) {
        // The base has a size and this run has none, so the inherited one must be undone.
        if (f.size == -1)
            parts << "fsi";
        else
            parts << "fs" + QByteArray::number(f.size);
        rec.sizes.insert(f.size, true);
    }
    if (f.bold != base.bold) {
        parts << (f.bold ? "b1" : "b0");
        rec.bolds.insert(f.bold ? 1 : 0, true);
    }
    if (f.italic != base.italic) {
        parts << (f.italic ? "i1" : "i0");
        rec.italics.insert(f.italic ? 1 : 0, true);
    }
    QByteArray out;
    for (const QByteArray &p : parts)
        out += (out.isEmpty() ? "" : " ") + p;
    return out;
}

// The font table, entered right after the control word "fonttbl" at index i;
// on success i is the index of the table's closing brace.
bool rtftohtmlFontTable(const QList<RtfToken> &tokens, int &i, QHash<int, int> &classOf,
                        QMap<int, QByteArray> &fonts, const QSet<int> &defaults)
{
    // classOf maps a font number of the RTF to the number of its CSS class, fonts a class number
    // to its family list. The copy keeps what earlier tables declared: runs may already refer to
    // those classes, which therefore must not be renamed.
    const QHash<int, int> declaredBefore = classOf;
    const int n = tokens.size();
    ++i;
    for (;;) {
        if (i >= n)
            return false;
        if (rtftohtmlIsBrace(tokens.at(i), '}'))
            return true;
        if (!rtftohtmlIsBrace(tokens.at(i), '{'))
            return false;
        ++i;
        // Each entry must open with its number, as in {\f0\fnil Arial;}; anything else refuses the
        // whole text.
        if (i >= n || !rtftohtmlIsControl(tokens.at(i)) || tokens.at(i).word != "f" || tokens.at(i).param < 0)
            return false;
        const int number = tokens.at(i).param;
        ++i;
        int nesting = 0;
        QByteArray alternates;
        QByteArray families;
        for (;;) {
            if (i >= n)
                return false;
            const RtfToken &t = tokens.at(i);
            if (rtftohtmlIsBrace(t, '{')) {
                ++nesting;
                ++i;
                continue;
            }
            if (rtftohtmlIsBrace(t, '}'))
                return false;
            if (t.param != -1) {
                ++i;
                continue;
            }
            if (t.word.size() < 2 || !t.word.endsWith(';') || i + 1 >= n || !rtftohtmlIsBrace(tokens.at(i + 1), '}'))
                return false;
            const QByteArray quoted = quoteFontFamily(rtftohtmlSafeFontName(t.word.left(t.word.size() - 1)));
            i += 2;
            // Inside a nested group it is an alternate name. {\f0{\*\falt B;}A;} first puts B
            // aside, then closes the entry with A, giving "A", "B": the main name leads and the
            // alternates are fallbacks.
            if (nesting > 0) {
                --nesting;
                alternates += ", " + quoted;
                continue;
            }
            families = quoted + alternates;
            break;
        }
        // i stands after the entry's closing brace.
        if (classOf.contains(number)) {
            if (fonts.value(classOf.value(number)) != families)
                return false;
            continue;
        }
        // Numbers with the same families share one class: with 0 and 2 both Arial, 2 maps to 0 and
        // only .f0 is written.
        int same = -1;
        for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it) {
            if (it.value() == families) {
                same = it.key();
                break;
            }
        }
        if (same < 0) {
            classOf.insert(number, number);
            fonts.insert(number, families);
        } else if (!defaults.contains(number)) {
            classOf.insert(number, same);
        } else if (defaults.contains(same) || declaredBefore.contains(same)) {
            // The other class cannot give way here, being a default itself or possibly in use
            // since an earlier table, so the same families get two rules.
            classOf.insert(number, number);
            fonts.insert(number, families);
        } else {
            // The default font takes over the entry declared first; every font
            // that used that entry follows it.
            for (auto it = classOf.begin(); it != classOf.end(); ++it) {
                // With \deff1 and 0 and 1 both Arial, 0 now maps to 1 and .f1 replaces .f0.
                // parseRtf has already put the 1 into its formats, so the class must carry that
                // number.
                if (it.value() == same)
                    it.value() = number;
            }
            fonts.remove(same);
            classOf.insert(number, number);
            fonts.insert(number, families);
        }
    }
}

} // namespace

int hexDigitValue(char byte)
{
    if (byte >= '0' && byte <= '9')
        return byte - '0';
    if (byte >= 'A' && byte <= 'F')
        return byte - 'A' + 10;
    if (byte >= 'a' && byte <= 'f')
        return byte - 'a' + 10;
    return -1;
}

QByteArray quoteFontFamily(const QByteArray &name)
{
    // A name with both kinds of quotes must have lost its single ones first, as
    // rtftohtmlSafeFontName sees to.
    if (name.contains('"'))
        return '\'' + name + '\'';
    return '"' + name + '"';
}

// Refuses with an empty list what it cannot read. The outermost braces are checked but give no
// tokens, so the list for a usable text starts with the word "rtf" itself.
QList<RtfToken> tokenizeRtf(const QByteArray &rtf)
{
    QList<RtfToken> tokens;
    int end = rtf.size() - 1;
    while (end >= 0 && (rtf.at(end) == 0 || rtf.at(end) == '\n' || rtf.at(end) == '\r'))
        --end;
    if (end < 1 || rtf.at(end) != '}' || rtf.at(0) != '{')
        return {};
    QByteArray buffer;
    int depth = 0;
    // "\u" escapes are read only after "\uc1" has said that one placeholder
    // character follows each of them.
    int uc = -1;
    int pos = 1;
    while (pos < end) {
        const char c = rtf.at(pos);
        if (c == '\n' || c == '\r') {
            ++pos;
        } else if (c == ' ' || c == '\t') {
            // HTML collapses runs of blanks, so a blank right after a written one becomes a
            // no-break space. Three blanks come out as blank, no-break space, blank, since the
            // entity ends in ";" and the next blank is plain again.
            if (buffer.isEmpty() || !buffer.endsWith(' '))
                buffer += ' ';
            else
                buffer += "&nbsp;";
            ++pos;
        } else if (c == '{') {
            rtftohtmlFlush(tokens, buffer);
            ++depth;
            tokens.append(RtfToken{"{", -2});
            ++pos;
        } else if (c == '}') {
            if (depth == 0)
                return {};
            --depth;
            rtftohtmlFlush(tokens, buffer);
            tokens.append(RtfToken{"}", -2});
            ++pos;
        } else if (c == '\\') {
            if (pos + 1 >= end)
                return {};
            const char d = rtf.at(pos + 1);
            if (d == '~') {
                // Control symbols are one byte each and never start a word: a
                // no-break space, a non-breaking hyphen, an optional hyphen.
                buffer += "&nbsp;";
                pos += 2;
            } else if (d == '_') {
                buffer += '-';
                pos += 2;
            } else if (d == '-') {
                pos += 2;
            } else if (d == '\'') {
                if (pos + 3 >= end)
                    return {};
                const int hi = hexDigitValue(rtf.at(pos + 2));
                const int lo = hexDigitValue(rtf.at(pos + 3));
                if (hi < 0 || lo < 0)
                    return {};
                // The byte itself, not transcoded; markup characters stay text.
                rtftohtmlAppendEscaped(buffer, char(hi * 16 + lo));
                pos += 4;
            } else if (d == 'u' && pos + 2 < end && rtf.at(pos + 2) >= '0' && rtf.at(pos + 2) <= '9') {
                if (uc != 1)
                    return {};
                const int question = rtf.indexOf('?', pos + 2);
                if (question < 0 || question >= end)
                    return {};
                const QByteArray digits = rtf.mid(pos + 2, question - pos - 2);
                for (char m : digits) {
                    if (m < '0' || m > '9')
                        return {};
                }
                bool ok = false;
                const int value = digits.toInt(&ok);
                if (!ok || value >= 65536)
                    return {};
                rtftohtmlAppendUnit(buffer, value);
                pos = question + 1;
            } else if (uchar(d) < uchar('!') || uchar(d) > uchar('z') || d == '\\' || (d >= '0' && d <= '9')) {
                return {};
            } else if (!((d >= 'a' && d <= 'z') || (d >= 'A' && d <= 'Z'))) {
                // Any other symbol ("*" of a destination, for one) is a control
                // word of its own that the parser ignores; the text after it
                // stays text.
                rtftohtmlFlush(tokens, buffer);
                tokens.append(RtfToken{QByteArray(1, d), -2});
                pos += 2;
            } else {
                // The word runs to the next blank, control or non-ASCII byte, brace or backslash,
                // so it still holds its number and a trailing semicolon.
                int p = pos + 1;
                while (p < end) {
                    const uchar b = uchar(rtf.at(p));
                    if (b <= ' ' || b >= 128 || b == '{' || b == '}' || b == '\\')
                        break;
                    if (b > 'z')
                        return {};
                    ++p;
                }
                const QByteArray word = rtf.mid(pos + 1, p - pos - 1);
                if (p < end) {
                    const uchar b = uchar(rtf.at(p));
                    if (b <= ' ' || b >= 128) {
                        if (b != ' ' && b != '\n' && b != '\r')
                            return {};
                        // One blank or line break ends the word and belongs to it: \b followed by
                        // two blanks leaves one blank as text.
                        ++p;
                    }
                }
                int firstDigit = -1;
                for (int k = 0; k < word.size(); ++k) {
                    if (word.at(k) >= '0' && word.at(k) <= '9') {
                        firstDigit = k;
                        break;
                    }
                }
                // "fs24" becomes fs with 24, "red255;" red with 255, and "b" gets -2, so that it
                // differs from "b0".
                RtfToken token;
                if (firstDigit < 0) {
                    token.word = word;
                    token.param = -2;
                } else {
                    token.word = word.left(firstDigit);
                    QByteArray number = word.mid(firstDigit);
                    if (number.endsWith(';'))
                        number.chop(1);
                    bool ok = !number.isEmpty();
                    for (char m : number) {
                        if (m < '0' || m > '9')
                            ok = false;
                    }
                    const int value = ok ? number.toInt(&ok) : 0;
                    if (!ok || value < 0)
                        return {};
                    token.param = value;
                }
                rtftohtmlFlush(tokens, buffer);
                if (token.word == "uc")
                    uc = token.param;
                tokens.append(token);
                pos = p;
            }
        } else {
            rtftohtmlAppendEscaped(buffer, c);
            ++pos;
        }
    }
    if (depth != 0)
        return {};
    // Text right before the closing brace belongs to the last paragraph.
    rtftohtmlFlush(tokens, buffer);
    return tokens;
}

void removeColorTables(QList<RtfToken> &tokens)
{
    // Walks backwards, as an erase only shifts tokens that have already been looked at; the size
    // is tested again because it may have shrunk to i + 1.
    for (int i = tokens.size() - 2; i >= 0; --i) {
        if (i + 1 >= tokens.size())
            continue;
        if (!rtftohtmlIsBrace(tokens.at(i), '{') || !rtftohtmlIsControl(tokens.at(i + 1))
            || tokens.at(i + 1).word != "colortbl")
            continue;
        // The group goes whole, from its brace to the matching one, or a semicolon standing alone
        // in it would be read as body text.
        int depth = 0;
        int j = i;
        for (; j < tokens.size(); ++j) {
            if (rtftohtmlIsBrace(tokens.at(j), '{'))
                ++depth;
            else if (rtftohtmlIsBrace(tokens.at(j), '}') && --depth == 0)
                break;
        }
        if (j >= tokens.size())
            j = tokens.size() - 1;
        tokens.erase(tokens.begin() + i, tokens.begin() + j + 1);
    }
}

// Removes color tables from the caller's tokens and empties the outputs first; on false they may
// hold part of the result. The text must open with \rtf and then \ansi. Control words without a
// branch below are ignored.
bool parseRtf(int &codePage, QMap<int, QByteArray> &fonts, QList<RtfParagraph> &paragraphs,
              QList<RtfToken> &tokens)
{
    codePage = -1;
    fonts.clear();
    paragraphs.clear();
    if (tokens.size() < 2 || !rtftohtmlIsControl(tokens.at(0)) || tokens.at(0).word != "rtf"
        || !rtftohtmlIsControl(tokens.at(1)) || tokens.at(1).word != "ansi")
        return false;
    removeColorTables(tokens);

    RtfCharFormat current;
    RtfCharFormat pendingFormat;
    QByteArray pendingText;
    QList<RtfRun> runs;
    char align = 0;
    QList<RtfState> stack;
    int defaultFont = -1;
    QHash<int, int> classOf;
    QSet<int> defaults;

    auto closeRun = [&] {
        if (!pendingText.isEmpty()) {
            runs.append(RtfRun{pendingFormat, pendingText});
            pendingText.clear();
        }
    };
    auto addText = [&](const QByteArray &text) {
        // A run is closed only when text arrives in another format, so a format switched on and
        // off without text between makes no run.
        if (current != pendingFormat) {
            closeRun();
            pendingFormat = current;
        }
        pendingText += text;
    };
    // \b and \b1 switch on, \b0 off.
    auto onOff = [](int param) { return param == -2 || param != 0; };

    for (int i = 2; i < tokens.size(); ++i) {
        const RtfToken &t = tokens.at(i);
        if (t.param == -1) {
            addText(t.word);
            continue;
        }
        const QByteArray &w = t.word;
        if (rtftohtmlIsBrace(t, '{')) {
            stack.append(RtfState{align, current});
        } else if (rtftohtmlIsBrace(t, '}')) {
            if (stack.isEmpty())
                return false;
            const RtfState state = stack.takeLast();
            align = state.align;
            current = state.format;
        } else if (w == "line") {
            addText("<br>");
        } else if (w == "par") {
            closeRun();
            // An empty paragraph needs a br, because a div without content has no height.
            if (runs.isEmpty())
                runs.append(RtfRun{current, "<br>"});
            paragraphs.append(RtfParagraph{align, runs});
            runs.clear();
        } else if (w == "fs") {
            if (t.param < 0)
                return false;
            current.size = t.param;
        } else if (w == "b") {
            current.bold = onOff(t.param);
        } else if (w == "i") {
            current.italic = onOff(t.param);
        } else if (w == "ul") {
            current.underline = onOff(t.param);
        } else if (w == "ulnone") {
            if (t.param != -2)
                return false;
            current.underline = false;
        } else if (w == "strike") {
            current.strike = onOff(t.param);
        } else if (w == "f") {
            // Only a declared font is accepted, and the class number is stored, not the RTF's own.
            if (t.param < 0 || !classOf.contains(t.param))
                return false;
            current.font = classOf.value(t.param);
        } else if (w == "plain") {
            current = RtfCharFormat(defaultFont);
        } else if (w == "ql" || w == "qc" || w == "qr" || w == "qj") {
            // The second letter (l, c, r or j) is the whole alignment; writeRtfHtml puts it after
            // "a" for the class.
            align = w.at(1);
        } else if (w == "pard") {
            align = 0;
        } else if (w == "ansicpg") {
            if (t.param < 0 || (codePage >= 0 && codePage != t.param))
                return false;
            codePage = t.param;
        } else if (w == "deff") {
            if (t.param < 0)
                return false;
            if (classOf.contains(t.param)) {
                defaultFont = classOf.value(t.param);
            } else {
                // The font table has not declared this number yet, so it serves as a class number
                // for now; defaults makes the table keep a class under it.
                defaultFont = t.param;
                defaults.insert(t.param);
            }
            if (current.font < 0)
                current.font = defaultFont;
        } else if (w == "fonttbl") {
            // i comes back at the table's end, so the font names never reach the text branch
            // above.
            if (!rtftohtmlFontTable(tokens, i, classOf, fonts, defaults))
                return false;
        } else if (w == "generator") {
            // The program's name after \generator is not body text.
            if (i + 1 < tokens.size() && tokens.at(i + 1).param == -1)
                ++i;
        }
    }
    // Runs can only be waiting while pendingText is not empty, since closeRun is followed by new
    // text or by the end of the paragraph; testing the text is enough.
    if (!pendingText.isEmpty()) {
        closeRun();
        paragraphs.append(RtfParagraph{align, runs});
    }
    // "ansi" alone means the ANSI code page, Windows-1252: the raw bytes of the
    // escapes are in it.
    if (codePage < 0)
        codePage = 1252;
    return true;
}

QByteArray writeRtfHtml(int codePage, const QMap<int, QByteArray> &fonts, const QList<RtfParagraph> &paragraphs)
{
    // The body is built first, because walking it fills rec, from which the style sheet in the
    // head is then written.
    RtftohtmlRecords rec;
    QByteArray body;
    for (const RtfParagraph &para : paragraphs) {
        if (para.runs.isEmpty())
            continue;
        const RtfRun &first = para.runs.first();
        const QByteArray baseClasses = rtftohtmlRunClasses(first.format, rec);
        body += "<div";
        if (para.align) {
            rec.aligns.insert(para.align, true);
            body += " class=\"a";
            body += para.align;
            if (!baseClasses.isEmpty())
                body += ' ' + baseClasses;
            body += '"';
        } else if (!baseClasses.isEmpty()) {
            body += " class=\"" + baseClasses + '"';
        }
        body += '>';
        const bool hasBase = !baseClasses.isEmpty();
        const RtfCharFormat base = first.format;
        // When every run is struck or underlined, one pair of tags around the whole paragraph
        // replaces the inner ones; the closing tags at the end come in reverse order.
        bool allStruck = true;
        bool allUnderlined = true;
        for (const RtfRun &run : para.runs) {
            allStruck = allStruck && run.format.strike;
            allUnderlined = allUnderlined && run.format.underline;
        }
        if (allStruck)
            body += "<strike>";
        if (allUnderlined)
            body += "<u>";
        bool strikeOpen = false;
        bool spanOpen = false;
        for (int r = 0; r < para.runs.size(); ++r) {
            const RtfRun &run = para.runs.at(r);
            if (run.format.strike) {
                if (!allStruck && !strikeOpen) {
                    body += "<strike>";
                    strikeOpen = true;
                }
            } else if (strikeOpen) {
                body += "</strike>";
                strikeOpen = false;
            }
            if (run.format.underline && !allUnderlined)
                body += "<u>" + run.text + "</u>";
            else
                body += run.text;
            if (r + 1 < para.runs.size() && para.runs.at(r + 1).format.differsInClass(run.format)) {
                // The strike tag lies inside the span, so it must close first; the next run opens
                // it again if still struck.
                if (strikeOpen) {
                    body += "</strike>";
                    strikeOpen = false;
                }
                if (spanOpen)
                    body += "</span>";
                const RtfCharFormat &next = para.runs.at(r + 1).format;
                // Without classes on the div there is nothing to undo, and the runs get full class
                // lists instead of differences.
                const QByteArray classes =
                    hasBase ? rtftohtmlRunClassesRelative(next, rec, base) : rtftohtmlRunClasses(next, rec);
                if (!classes.isEmpty()) {
                    body += "<span class='" + classes + "'>";
                    spanOpen = true;
                } else {
                    spanOpen = false;
                }
            }
        }
        if (strikeOpen)
            body += "</strike>";
        if (spanOpen)
            body += "</span>";
        if (allUnderlined)
            body += "</u>";
        if (allStruck)
            body += "</strike>";
        body += "</div>";
    }

    QByteArray page;
    page += "<!doctype html public \"-//W3C//DTD HTML 4.01 Transitional//EN\">\r\n";
    page += "<html>\r\n<head>\r\n";
    // The text's raw bytes were copied as they were, so the page must name their code page: 1252
    // gives windows-1252.
    page += "<meta http-equiv='Content-Type' content='text/html; charset=";
    // Code page 65001 is UTF-8 itself; no "windows-65001" charset exists.
    page += codePage >= 0 && codePage != 65001 ? "windows-" + QByteArray::number(codePage) : QByteArray("utf-8");
    page += "'>\r\n";
    page += "<meta http-equiv='Content-Style-Type' content='text/css'>\r\n<title></title>\r\n";
    page += "<style type='text/css'>\r\n";
    for (auto it = rec.aligns.constBegin(); it != rec.aligns.constEnd(); ++it) {
        switch (it.key()) {
        case 'c': page += ".ac { text-align: center }\r\n"; break;
        case 'j': page += ".aj { text-align: justify }\r\n"; break;
        case 'l': page += ".al { text-align: left }\r\n"; break;
        case 'r': page += ".ar { text-align: right }\r\n"; break;
        default: break;
        }
    }
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it)
        page += ".f" + QByteArray::number(it.key()) + " { font-family: " + it.value() + " }\r\n";
    for (auto it = rec.sizes.constBegin(); it != rec.sizes.constEnd(); ++it) {
        if (it.key() == -1) {
            page += ".fsi { font-size: initial }\r\n";
            continue;
        }
        // Sizes are half points: 25 gives 12 and ".5", hence 12.5pt.
        page += ".fs" + QByteArray::number(it.key()) + " { font-size: " + QByteArray::number(it.key() / 2)
            + (it.key() % 2 ? ".5" : "") + "pt }\r\n";
    }
    for (auto it = rec.bolds.constBegin(); it != rec.bolds.constEnd(); ++it)
        page += it.key() ? ".b1 { font-weight: bold }\r\n" : ".b0 { font-weight: normal }\r\n";
    for (auto it = rec.italics.constBegin(); it != rec.italics.constEnd(); ++it)
        page += it.key() ? ".i1 { font-style: italic }\r\n" : ".i0 { font-style: normal }\r\n";
    page += "</style>\r\n</head>\r\n<body>";
    page += body;
    page += "</body>\r\n</html>";
    return page;
}

QByteArray rtfToHtml(const QByteArray &rtf)
{
    QList<RtfToken> tokens = tokenizeRtf(rtf);
    // An empty result means refusal; a converted text always yields at least the page's frame.
    if (tokens.isEmpty())
        return {};
    int codePage = -1;
    QMap<int, QByteArray> fonts;
    QList<RtfParagraph> paragraphs;
    if (!parseRtf(codePage, fonts, paragraphs, tokens))
        return {};
    return writeRtfHtml(codePage, fonts, paragraphs);
}

} // namespace zt
