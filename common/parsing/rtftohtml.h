#pragma once
// A small subset of RTF turned into a complete HTML 4.01 page with a generated
// style sheet: paragraphs with their alignment, character runs with font, size,
// bold, italic, underline and strike-through. Colour tables are dropped, other
// control words are ignored (their text stays text), and anything outside the
// subset makes the whole result empty. Bytes are not transcoded: the page
// declares the code page the RTF header names (Windows-1252, which "ansi"
// implies, without one; utf-8 for 65001).
//
// The stages are public so that each can be checked on its own: the tokenizer,
// the colour-table removal, the parser and the writer. No state is kept between
// calls; any thread.

#include <QByteArray>
#include <QList>
#include <QMap>

namespace zt {

struct RtfToken {
    QByteArray word;
    // -1 text (word holds HTML-escaped bytes), -2 a brace or a control word
    // without number, else the control word's number.
    int param = -1;
};

struct RtfCharFormat {
    int font = -1; // class number of a font table entry, -1 none
    int size = -1; // half-points, -1 none
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool underline = false;

    RtfCharFormat() = default;
    explicit RtfCharFormat(int fontNumber) : font(fontNumber) {}
    bool operator==(const RtfCharFormat &o) const
    {
        return font == o.font && size == o.size && bold == o.bold && italic == o.italic && strike == o.strike
            && underline == o.underline;
    }
    bool operator!=(const RtfCharFormat &o) const { return !(*this == o); }
    // Strike-through and underline are written as elements, not classes.
    bool differsInClass(const RtfCharFormat &o) const
    {
        return font != o.font || size != o.size || bold != o.bold || italic != o.italic;
    }
};

struct RtfRun {
    RtfCharFormat format;
    QByteArray text;
};

struct RtfParagraph {
    char align = 0; // 0, 'l', 'c', 'r' or 'j'
    QList<RtfRun> runs;
};

struct RtfState {
    char align = 0;
    RtfCharFormat format;
};

// The whole conversion; empty when the input leaves the subset.
QByteArray rtfToHtml(const QByteArray &rtf);

QList<RtfToken> tokenizeRtf(const QByteArray &rtf);
void removeColorTables(QList<RtfToken> &tokens);
bool parseRtf(int &codePage, QMap<int, QByteArray> &fonts, QList<RtfParagraph> &paragraphs,
              QList<RtfToken> &tokens);
QByteArray writeRtfHtml(int codePage, const QMap<int, QByteArray> &fonts, const QList<RtfParagraph> &paragraphs);

// 0-15 for a hexadecimal digit byte, -1 otherwise.
int hexDigitValue(char byte);
// The name in double quotes, or in single quotes when it holds a double quote.
QByteArray quoteFontFamily(const QByteArray &name);

} // namespace zt
