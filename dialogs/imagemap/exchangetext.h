#pragma once
// The plain text in which the image map editor copies regions through the
// clipboard and duplicates them: a header line "Quorvane ImageMap 1.0" (regions
// without kind) or "Quorvane ImageMap 1.1" (typed regions), then one line per
// region. A 1.0 line is a region text ("x,y;x,y|x,y;..."); a 1.1 line is the
// quoted list of a kind word ("Page", "Exc", "Answer" or empty) and the region
// text. Only geometry travels: no ids, targets, action type or order.

#include "document/regions/imagemapregion.h"

#include <QList>
#include <QString>

namespace zt {

// Texts beyond these are refused before any region is made.
constexpr int kExchangeTextMaxLines = 10000;
constexpr int kExchangeTextMaxVertices = 100000;

struct ExchangeTextLine {
    int kind = 0;           // 1 page, 2 exercise, 3 answer box; 0 untyped
    QList<Cycle> cycles;    // at least one, each with at least one point
};

struct ExchangeTextRead {
    int version = 0;        // 0 for 1.0, 1 for 1.1
    bool hasTyped = false;  // some line has a kind word
    QList<ExchangeTextLine> lines;   // in text order; lines of unknown kind words left out
};

// The reading half of a paste. False for a text that is not acceptable: fewer
// than two lines, another header, a 1.1 line of fewer than two fields, a region
// text without a valid cycle (an empty line between regions too), a 1.1 text of
// only unknown kind words, or more lines or vertices than the caps. An empty
// line anywhere, also the one a final line feed leaves, refuses the text; every
// line is trimmed, so CR LF reads as LF.
bool readExchangeText(const QString &text, ExchangeTextRead &read);

// The header of the version (0 or 1).
QString exchangeTextHeader(int version);
// One region line: in version 0 the region text, in version 1 the quoted kind
// word and region text.
QString exchangeTextLine(int version, int kind, const QString &regionText);

} // namespace zt
