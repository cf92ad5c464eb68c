#pragma once
// The configuration file of the number line with examples,
// "tmpl20_sample.xml": the values its dialog edits, the text it writes, the
// examples as terms, and the reader that takes a file back into the values.

#include <QString>
#include <QStringList>

namespace zt {

struct Tmpl20Config {
    QString fontFamily = QStringLiteral("Arial");
    int axisFontSize = 12;
    // The header widget's element as read from a file, written back unchanged
    // while showHeader is set.
    QString headerWidget;
    bool showHeader = false;
    QString right;
    QString wrong;
    QString header;
    QString todo;
    int start = 0;
    int end = 10;
    int step = 1;
    int bigStep = 1;
    // "none", "all", "big", "ends", "random" or a number.
    QString labels = QStringLiteral("none");
    bool random = false;
    bool keepFirst = false;
    QString finalImage;
    QStringList examples;
};

// The whole file text; the last line "</game>" has no line feed.
QString buildTmpl20Xml(const Tmpl20Config &config);

// The terms of an example ("3 + 5 – 2" gives 3, 5 and -2): blanks removed,
// a plus sign starts a term, a minus sign or an en dash starts a negative one.
QStringList tmpl20ExampleTerms(const QString &example);
// Whether every term of the example is a whole number, so that it reads back
// as the example written; a sign standing alone ("3--2", "5-") would come back
// as a jump of 0. An example without terms ("", "+") passes: it has none.
bool tmpl20TermsAreNumbers(const QString &example);
// The example's "question" element with one "item" per term, lines ended.
QString tmpl20ExampleXml(const QString &example);

// Reads the file into config; what was read before a problem stays. False
// with the message to show when the file cannot be opened or ends inside an
// element being skipped.
bool readTmpl20Xml(const QString &path, Tmpl20Config &config, QString *message);

} // namespace zt
