#pragma once
// The configuration file of the fill-in exercise, "tmpl2_sample.xml": the
// choices of the gaps, the builder that writes the file from the editor's
// text with its gap links, and the reader that takes a file back into an
// editor text and its gap lists.
//
// In the editor a gap is a link whose target is the gap's number, the index
// of its choice list in the caller's list of gap lists; in the file each gap
// is an empty "option" element whose code holds its choices.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QList>
#include <QString>

namespace zt {

// One choice of a gap, owned by the gap choice list that holds it.
struct GapChoice {
    QString text;
    bool right = false;
};

// The choices of one gap, in order; the list owns them (deleteGapChoices).
using GapChoiceList = QList<GapChoice *>;

// The shown text of a gap: its first right choice that is not empty, else "_".
QString gapDisplayText(const GapChoiceList &list);
// Deletes every choice of the list and leaves it empty.
void deleteGapChoices(GapChoiceList &list);
// Deletes every list with its choices and leaves lists empty.
void deleteGapLists(QList<GapChoiceList *> &lists);
// A new list holding copies of the choices.
GapChoiceList *copyGapChoices(const GapChoiceList &list);

// The exercise's settings besides its text and gaps, in the file's terms.
// mode: 0 "Volby", 1 "Doplňování", 2 "Rolety".
struct Tmpl2Config {
    int mode = 0;
    bool confirm = false;
    QString html; // the editor's whole HTML
    QString background;
    QColor backgroundColor;
    QFont headerFont;
    QColor headerColor;
    QString header;
    QFont taskFont;
    QColor taskColor;
    QString task;
    QString cutout;
    QColor cutoutColor;
    QString fontSize; // the running text's size as chosen ("20")
};

// The gap's code in the mode's form: "S;a;b;c;a;" or "T;a;a|b|c".
QString tmpl2OptionCode(const GapChoiceList &list, int mode);

// Appends the question elements of the editor's HTML to out: paragraphs
// joined by "</question><question>", each gap link an option element. False
// when the HTML's structure allows no conversion (no body, a link inside a
// link, an end of link outside one).
bool gapTextToQuestions(const QString &html, int mode, const QList<GapChoiceList *> &gaps, QString &out);

// The whole file into bytes; the error text ("Interní chyba při zpracování
// textu s možnostmi.") when the text cannot be converted, bytes then unchanged.
QString buildTmpl2Config(const Tmpl2Config &config, const QList<GapChoiceList *> &gaps, QByteArray &bytes);

// Reads the file's bytes into config and gaps (replaced by the file's; the
// caller owns them afterwards). Values the file does not give keep what the
// caller put in; what was read before a failure stays. The error text, empty
// on success. A missing "todo" does not end the reading: its message goes to
// notice. hasGaps: whether at least one gap was read.
QString readTmpl2Config(const QByteArray &bytes, Tmpl2Config &config, QList<GapChoiceList *> &gaps, bool *hasGaps,
                        QString *notice = nullptr);

} // namespace zt
