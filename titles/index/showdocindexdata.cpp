/*
 * Turns title data into the row records of the title index and into the labels painted for them.
 * Data enters either by loadInfo, which reads the local database, or from a server record in the
 * ShowDocIndexDataV constructor; both end in setDescriptionShown, which builds the name label. The
 * state bits and infoStatus are then what the update queries test, on the record itself and on its
 * two workbook lists. Because the name label is built from the name held at that moment, the name
 * has to be set first.
 */
#include "titles/index/showdocindexdata.h"

#include "titles/catalogue/titlecatalogicondownload.h"

#include "titles/download/progressformats.h"
#include "titles/download/registry.h"
#include "titles/info/titleinfo.h"

#include <QLabel>
#include <QProgressBar>

namespace zt {

QString titleDescriptionHtml(const QString &text)
{
    // Splitting comes before escaping, otherwise the break tags would be escaped too. "a<b<br/>c"
    // becomes the pieces "a<b" and "c", and the result is "a&lt;b<br/>c".
    QStringList lines = text.split(QStringLiteral("<br/>"));
    for (QString &line : lines)
        line = line.toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return lines.join(QStringLiteral("<br/>"));
}

ShowDocIndexData::~ShowDocIndexData()
{
    delete iconDownload;
}

QLabel *makeRowLabel(const QString &text)
{
    auto *label = new QLabel;
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPalette palette = label->palette();
    // Each colour group has its own Window colour, so all three are set to keep the background
    // clear whichever group is painted.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Window, Qt::transparent);
    label->setPalette(palette);
    label->setTextFormat(Qt::RichText);
    label->setText(text);
    return label;
}

namespace {

// The height the label's text takes at the width. Measured on a label of its
// own: one that was drawn into a cell keeps that cell's size as its minimum.
int showdocindexdataTextHeight(const QLabel *label, int width)
{
    QLabel probe;
    probe.setWordWrap(true);
    probe.setFont(label->font());
    probe.setTextFormat(label->textFormat());
    probe.setText(label->text());
    return probe.heightForWidth(width);
}

} // namespace

int rowLabelWidthFor(const QLabel *label, int height, int from, int limit)
{
    // An empty range gives the limit, and text that already fits at the start width needs no
    // search.
    if (from >= limit || showdocindexdataTextHeight(label, from) <= height)
        return qMin(from, limit);
    if (showdocindexdataTextHeight(label, limit) > height)
        return limit;
    // The text's height only falls as the width grows.
    int low = from;
    // The search keeps two facts: the text does not fit at low and does fit at high. With 100 to
    // 200 and a first fit at 130, high goes 150, 137, 131, 130 while low goes 125, 128, 129; the
    // gap is then 1 and 130 is returned.
    int high = limit;
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        if (showdocindexdataTextHeight(label, middle) <= height)
            high = middle;
        else
            low = middle;
    }
    return high;
}

bool rowLabelFits(const QLabel *label, const QSize &cell)
{
    return showdocindexdataTextHeight(label, cell.width()) <= cell.height();
}

bool isWorkbookDatabaseName(const QString &name)
{
    // A name shorter than six characters comes back whole and so matches neither ending.
    const QString tail = name.right(6).toUpper();
    return tail == QLatin1String("_PS.ZT") || tail == QLatin1String("_PL.ZT");
}

int gradeFromField(const QString &field)
{
    bool ok = false;
    // Text that is empty, not a number or too large for an int clears ok and gives 0, as does
    // "-2"; "-1" is kept.
    const int value = field.toInt(&ok, 10);
    return ok && value >= -1 ? value : 0;
}

ShowDocIndexData::ShowDocIndexData(const QDir &titleFolder, const QString &folderName, const QString &fileName,
                                   bool writable, const QStringList &iconFiles, const QString &availability)
    : CommonDocIndexData(titleFolder, folderName, fileName, 1, availability), writable(writable ? 1 : 0),
      iconFiles(iconFiles)
{
}

QString ShowDocIndexData::databasePath() const
{
    return titleFolder.filePath(fileName);
}

QString ShowDocIndexData::relativePath() const
{
    return folderName + QLatin1Char('/') + fileName;
}

QString ShowDocIndexData::versionKey() const
{
    const QString &d = versionDate;
    if (d.size() < 10 || d.at(4) != QLatin1Char('-') || d.at(7) != QLatin1Char('-'))
        return QString();
    // "2023-05-07 14:03:09" gives "20230507140309". A time without seconds, as in "2023-05-07
    // 14:03", is too short for the full form and counts as "000000".
    QString key = d.left(4) + d.mid(5, 2) + d.mid(8, 2);
    if (d.size() >= 19 && d.at(10) == QLatin1Char(' ') && d.at(13) == QLatin1Char(':') && d.at(16) == QLatin1Char(':'))
        key += d.mid(11, 2) + d.mid(14, 2) + d.mid(17, 2);
    else
        key += QStringLiteral("000000");
    return key;
}

int ShowDocIndexData::loadInfo()
{
    TitleInfo info;
    info.name = name;
    info.description = description;
    const int status = readTitleInfo(info, databasePath());
    if (status != 0) {
        // After a failed read the name and description stay as they were, but the version,
        // publication text and workbook list are emptied, so no values of an earlier read remain.
        clearInfo();
        delete nameLabel;
        nameLabel = nullptr;
        return status;
    }
    name = info.name;
    description = info.description;
    publishedText = info.published;
    versionDate = info.version;
    workbookList = info.workbooks;
    setDescriptionShown(description);
    return 0;
}

void ShowDocIndexData::clearInfo()
{
    publishedText.clear();
    versionDate.clear();
    workbookList.clear();
}

void ShowDocIndexData::setDescriptionShown(const QString &text)
{
    descriptionShown = text;
    delete nameLabel;
    nameLabel = makeRowLabel(QStringLiteral("<b>") + name.toHtmlEscaped() + QStringLiteral("</b><br/>")
                             + titleDescriptionHtml(text));
}

void ShowDocIndexData::setStatusText(const QString &text)
{
    // The progress bar and the status label exclude each other: setting one deletes the other and
    // nulls its pointer, so a later delete is harmless.
    delete progressBar;
    progressBar = nullptr;
    delete statusLabel;
    statusLabel = makeRowLabel(text);
}

void ShowDocIndexData::setDownloading()
{
    // The lower-case folder name is the key here, as it is for the running download looked up in
    // canDeleteTitle.
    dropPendingDownloadsOfTitle(folderName.toLower());
    state = 0x4000;
    delete statusLabel;
    statusLabel = nullptr;
    delete progressBar;
    progressBar = new QProgressBar;
    progressBar->setAlignment(Qt::AlignCenter);
    progressBar->setMaximum(2147483647);
    progressBar->setValue(0);
    setDownloadProgressFormat(progressBar, 0);
}

ShowDocIndexData *ShowDocIndexData::findInState(int wanted, const ShowDocIndexData *except)
{
    // The whole state value is compared, not single bits, unlike the masks in the update queries
    // below.
    if (state == wanted && this != except)
        return this;
    for (const QList<ShowDocIndexData *> *list : {&workbooks, &titleWorkbooks}) {
        for (ShowDocIndexData *w : *list) {
            if (w->state == wanted && w != except)
                return w;
        }
    }
    return nullptr;
}

bool ShowDocIndexData::updateRunning() const
{
    if (state & 0x14000)
        return true;
    for (const QList<ShowDocIndexData *> *list : {&workbooks, &titleWorkbooks}) {
        for (const ShowDocIndexData *w : *list) {
            if (w->state & 0x14000)
                return true;
        }
    }
    return false;
}

bool ShowDocIndexData::updateSettled() const
{
    if (infoStatus < 0)
        return true;
    // Settled needs a state bit outside 0x10000, 0x4000, 0x2000, 0x40 and 0x1. State 0 or 0x4000
    // is therefore not settled, while the 0x1000000 set by markRemoved is.
    if (infoStatus > 0 || !(state & ~0x16041))
        return false;
    for (const QList<ShowDocIndexData *> *list : {&workbooks, &titleWorkbooks}) {
        for (const ShowDocIndexData *w : *list) {
            if (!(w->infoStatus < 0 || (w->infoStatus == 0 && (w->state & ~0x16041))))
                return false;
        }
    }
    return true;
}

bool ShowDocIndexData::updatePending() const
{
    if (infoStatus < 0)
        return false;
    // This mask leaves out 0x14000, so a record in state 0x4000 is neither pending nor settled:
    // its download has started but not ended. The two queries are not opposites.
    if (infoStatus > 0 || !(state & ~0x2041))
        return true;
    for (const QList<ShowDocIndexData *> *list : {&workbooks, &titleWorkbooks}) {
        for (const ShowDocIndexData *w : *list) {
            if (!(w->infoStatus < 0 || (w->infoStatus == 0 && (w->state & ~0x2041))))
                return true;
        }
    }
    return false;
}

bool ShowDocIndexData::readyForVersionCheck() const
{
    bool asTitleWorkbook = false;
    for (const ShowDocIndexData *t : namedBy) {
        if (t->titleWorkbooks.contains(const_cast<ShowDocIndexData *>(this)))
            asTitleWorkbook = true;
    }
    // A record that no title names, or that some title lists in titleWorkbooks, answers by its own
    // flag. One listed only as an ordinary workbook takes the answer from its titles, where a
    // single flagged one is enough.
    if (namedBy.isEmpty() || asTitleWorkbook)
        return serverFlags != 0;
    for (const ShowDocIndexData *t : namedBy) {
        if (t->serverFlags)
            return true;
    }
    return false;
}

ShowDocIndexDataV::ShowDocIndexDataV(const QStringList &r, const QString &folderName, int group)
    : ShowDocIndexData(QDir(QString()), folderName, QString(), false, QStringList(), r.value(12))
{
    serverOnly = 1;
    serverRecord = r;
    // A negative status makes updateSettled true and updatePending false at once, and
    // uninstallTitleRow leaves such a row alone.
    infoStatus = -1;
    name = r.value(6).isEmpty() ? folderName : r.value(6);
    indexInGroup = 0;
    groupIndex = group;
    grade = gradeFromField(r.value(3));
    subject = r.value(4);
    setDescriptionShown(r.value(7));
    setStatusText(availabilityText());
    serverField1 = r.value(1);
    serverFlags = 1;
    editionRef = r.value(5);
    editionOrder = r.value(8);
}

} // namespace zt
