/*
 * Splits the server's list into raw records, reads the grade and subject hidden in a description,
 * and holds the finished record of one table row. Each record owns its four labels and its icon
 * download, and supplies the comparison by which the catalogue sorts. The folder key made from its
 * path links the row to the running downloads and to the title index.
 */
#include "titles/catalogue/titlecatalogdata.h"

#include "common/parsing/texthelpers.h"
#include "titles/catalogue/titlecatalogicondownload.h"
#include "titles/index/showdocindexdata.h"

#include <QCoreApplication>
#include <QFont>
#include <QLabel>

namespace zt {

QString titleListCutText()
{
    return QCoreApplication::translate("TitleCatalog", "Seznam titulů ze serveru je delší než %1 titulů. Zobrazuje "
                                                       "se jen jeho začátek.")
        .arg(kTitleListMaxRecords);
}

// Splits at '#' and drops empty pieces, so "a##b#" gives "a" and "b". cut becomes true only when a
// further non-empty record follows a full list; a trailing '#' does not count.
QStringList titleListRecords(const QString &reply, bool *cut)
{
    QStringList records;
    if (cut)
        *cut = false;
    int from = 0;
    while (from <= reply.size()) {
        int end = reply.indexOf(QLatin1Char('#'), from);
        if (end < 0)
            end = reply.size();
        if (end > from) {
            if (records.size() == kTitleListMaxRecords) {
                if (cut)
                    *cut = true;
                break;
            }
            records << reply.mid(from, end - from);
        }
        from = end + 1;
    }
    return records;
}

// "<!-- 5:Math --> Text" gives grade 5, subject "Math" and rest " Text", with its leading space.
// Without a complete comment that has a colon inside, the whole text stays in rest.
void parseTitleDescription(const QString &text, int &grade, QString &subject, QString &rest)
{
    grade = 0;
    subject.clear();
    rest = text;
    if (!text.startsWith(QStringLiteral("<!-- ")))
        return;
    const int e = text.indexOf(QStringLiteral(" -->"), 5);
    const int c = text.indexOf(QLatin1Char(':'), 5);
    if (e < 0 || c < 0 || c >= e)
        return;
    bool ok = false;
    const int value = text.mid(5, c - 5).toInt(&ok);
    // A number that cannot be read or is below -1 counts as 0, no grade; -1 is kept and has its
    // own label text.
    grade = ok && value >= -1 ? value : 0;
    subject = text.mid(c + 1, e - c - 1);
    rest = text.mid(e + 4);
}

TitleCatalogData::TitleCatalogData(QObject *catalogue, const QString &path_, const QString &title_,
                                   const QString &description_, const QString &promoText_,
                                   const QString &codeKey_, int grade_, const QString &subject_,
                                   const QString &kind_, const QFont &font)
    : path(path_), title(title_), description(description_), promoText(promoText_), codeKey(codeKey_),
      grade(grade_), subject(subject_), kind(kind_)
{
    hitArea.reset();
    const QString iconPath = path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("index.png");
    // The download is given the address of icon, so the destructor deletes it before the record
    // goes. For "abc/abc" the picture is "abc/index.png".
    iconDownload = new TitleCatalogIconDownload(catalogue, &icon, iconPath, 1000, 65, 0, 1, nullptr);
    // The texts come from the server: they are shown as they stand, never as
    // markup of their own.
    labels[0] = makeRowLabel(QStringLiteral("<b>") + title.toHtmlEscaped() + QStringLiteral("</b><br/>")
                             + description.toHtmlEscaped());
    labels[1] = makeRowLabel(promoText);
    QString gradeText;
    if (grade > 0)
        gradeText = QString::number(grade) + QLatin1Char('.');
    else if (grade < 0)
        gradeText = QCoreApplication::translate("TitleCatalog", "MŠ");
    labels[2] = makeRowLabel(gradeText);
    labels[3] = makeRowLabel(subject);
    labels[0]->setTextFormat(Qt::RichText);
    for (int k = 1; k < 4; ++k) {
        labels[k]->setTextFormat(Qt::PlainText);
        labels[k]->setText(k == 1 ? promoText : k == 2 ? gradeText : subject);
    }
    for (QLabel *label : labels)
        label->setFont(font);
}

TitleCatalogData::~TitleCatalogData()
{
    delete iconDownload;
    for (QLabel *label : labels)
        delete label;
}

QString TitleCatalogData::folderKey() const
{
    return path.left(qMax(0, path.lastIndexOf(QLatin1Char('/')))).toLower();
}

// Records without a grade or subject go last: grades run -1, 1, 2 and so on, then 0. Key 6 calls
// all records equal, and unlisted keys compare the code key.
int TitleCatalogData::compareKey(const TitleCatalogData *other, int key) const
{
    switch (key) {
    case 2:
        return localeAwareCompare(title, other->title);
    case 3:
        return localeAwareCompare(promoText, other->promoText);
    case 4:
        if (grade == other->grade)
            return 0;
        if (grade == 0)
            return 1;
        if (other->grade == 0)
            return -1;
        return grade - other->grade;
    case 5:
        if (subject.isEmpty() && other->subject.isEmpty())
            return 0;
        if (subject.isEmpty())
            return 1;
        if (other->subject.isEmpty())
            return -1;
        return localeAwareCompare(subject, other->subject);
    case 6:
        return 0;
    default:
        return QString::compare(codeKey, other->codeKey, Qt::CaseSensitive);
    }
}

// Reads up to six keys from sortMode, four bits each and the lowest first, until one differs.
// 0x763254 compares by grade, subject, title and promotion text; 6 decides nothing, and 7 falls to
// the code key.
int TitleCatalogData::compare(const BalancedSortTreeData *other, qint32 sortMode) const
{
    const auto *that = static_cast<const TitleCatalogData *>(other);
    qint32 order = sortMode;
    for (int step = 0; step < 6; ++step) {
        const int r = compareKey(that, order & 0xF);
        if (r < 0)
            return -1;
        if (r > 0)
            return 1;
        order >>= 4;
    }
    return 0;
}

} // namespace zt
