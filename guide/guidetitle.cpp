/*
 * Generates two complete titles from code: the program's guide with seven pages and a sample with
 * two. Each public writer removes its former title file, saves the pictures and passes a function
 * that builds the pages to guideWriteTitle. That function creates the document, makes it current,
 * lets a GuideWriter insert the rows, then draws the previews, settles the stamps and commits. The
 * order matters: pictures must lie in the folder before pages are drawn, and stamps come last
 * because the earlier steps write rows too. A failed step prints to stderr or returns false, and
 * the steps after it are skipped.
 */
#include "guidetitle.h"

#include "common/paths/documentpaths.h"
#include "document/database/sqliterows.h"
#include "document/records/documentrecords.h"
#include "document/records/fileitem.h"
#include "document/records/pagecacherecord.h"
#include "document/scrivofile.h"
#include "scene/freehand/freehandview.h"
#include "scene/loading/pageloader.h"
#include "scene/pageshowhost.h"
#include "scene/scrivoscene.h"

#include <QColor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRadialGradient>
#include <QSqlQuery>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sqlite3.h>

namespace ztguide {

namespace {

// The page size in pixels. The document records, the preview scene and the heading band use these
// constants, while the page functions place their objects by plain numbers chosen for this size.
constexpr int guidePageWidth = 1024;
constexpr int guidePageHeight = 768;
// The one time every stamp of the guide's rows carries.
const char guideFixedTime[] = "2024-09-02 08:00:00";
// The path is relative to the title's folder. The saved file and the image row on the insert page
// both take it from here, so they cannot drift apart.
const char guidePictureFile[] = "images/pruvodce_krajina.png";

// A piece of inline style that the paragraph templates put in front of their own size and colour;
// it has to end with a semicolon for that.
const char *const guideFont = "font-family:'DejaVu Sans',sans-serif;";

QString guideEscaped(const char *text)
{
    return QString::fromUtf8(text).toHtmlEscaped();
}

QString guideHeading(const char *text)
{
    // The form of arg() with several arguments replaces all markers in one pass, so a percent sign
    // and digit inside the text are not taken for a marker.
    return QStringLiteral("<p style=\"%1font-size:34px;font-weight:bold;color:#ffffff\">%2</p>")
        .arg(QLatin1String(guideFont), guideEscaped(text));
}

// Paragraphs of body text; "**" at the start of a paragraph makes it bold.
QString guideBody(const QStringList &paragraphs, int size = 21)
{
    QString html;
    for (const QString &p : paragraphs) {
        const bool bold = p.startsWith(QLatin1String("**"));
        // The two stars are cut off before the escaping, and the bold tags are added outside the
        // escaped text. A paragraph given as "**Obsah" therefore shows Obsah in bold, while tags
        // written in the text itself would appear as plain characters.
        const QString text = (bold ? p.mid(2) : p).toHtmlEscaped();
        html += QStringLiteral("<p style=\"%1font-size:%2px;color:#1f2933;margin-bottom:10px\">%3%4%5</p>")
                    .arg(QLatin1String(guideFont), QString::number(size), bold ? QStringLiteral("<b>") : QString(),
                         text, bold ? QStringLiteral("</b>") : QString());
    }
    return html;
}

QStringList guideLines(std::initializer_list<const char *> lines)
{
    // The literals hold Czech text in UTF-8, so each is decoded as such; a plain Latin-1
    // conversion would garble the accented letters.
    QStringList list;
    for (const char *line : lines)
        list << QString::fromUtf8(line);
    return list;
}

QString guideArgb(const QColor &colour)
{
    // The form is #AARRGGBB with the opacity first: QColor(29, 79, 145) becomes #ff1d4f91, and
    // Qt::transparent becomes #00000000. The highlighter stroke relies on this, as its alpha of
    // 140 would be lost in the short form.
    return colour.name(QColor::HexArgb);
}

// Writes the rows of one page after another through the store, each with a
// sync id of its own made from its place in the guide.
class GuideWriter {
public:
    // The writer borrows the document and does not delete it; the document must live as long as
    // the writer is used. The foot text is repeated at the bottom of each page that calls frame.
    explicit GuideWriter(zt::ScrivoFile *document, const QString &foot) : m_document(document), m_foot(foot) {}

    // Once a write has failed this stays false, and startPage and insert return at once. The page
    // functions can therefore run to their end without checks, and the caller asks a single time
    // afterwards.
    bool ok() const { return m_ok; }
    int pageId() const { return m_pageId; }
    // The pages written so far, in the order they were started.
    const QList<int> &pageIds() const { return m_pageIds; }

    // Goes back to a page written before, to add rows to it.
    void returnToPage(int pageId)
    {
        // Later rows go to this page. The place is taken along as well, because frame prints it in
        // the foot.
        m_pageId = pageId;
        if (const zt::PageCacheRecord *page = m_document->pageRecord(pageId))
            m_ord = page->ord;
    }

    // Starts the page at ord (the first page exists with the document).
    void startPage(int ord, const char *name)
    {
        if (!m_ok)
            return;
        // A page is inserted after the one at ord - 1, so pages have to be started in rising order
        // from 1 without a gap. For page 1 the condition stops at its first half and nothing is
        // inserted.
        if (ord > 1 && m_document->insertPageAfter(ord - 1, nullptr, syncId("page", ord)) <= 0) {
            fail("page", ord);
            return;
        }
        // The id is looked up by place for the first page too, so both cases go on with an id
        // obtained in the same way. Zero or less counts as a failure.
        m_pageId = zt::ScrivoFile::pageIdAtOrd(ord);
        if (m_pageId <= 0) {
            fail("page", ord);
            return;
        }
        m_document->setPageName(m_pageId, QString::fromUtf8(name));
        m_ord = ord;
        // The list grows only after the page is known to exist, so a failed start leaves it
        // shorter; guideContentsJumps looks at its length for that reason.
        m_pageIds.append(m_pageId);
        chapter(name);
    }

    void text(int left, int top, int width, int height, const QString &html, int layer = 70)
    {
        zt::FileItem row = zt::FileItem::newRow(QStringLiteral("text"), QRect(left, top, width, height), html);
        // The second source is computed for the width the row gets. A changed width must reach
        // both, or the word positions would belong to another line break.
        row.src2 = m_document->htmlWithWordPositions(width, html);
        // The layers used here run from background to foreground: bands 50, shapes 60, ellipses
        // and pictures 62, strokes 64, texts 70 and jumps 72. Callers pass their own value where
        // an object must leave this order.
        row.layer = layer;
        insert(row);
    }

    void rect(const QRect &place, const QColor &brush, const QColor &pen = Qt::transparent, int penWidth = 0,
              int layer = 60)
    {
        shape(QStringLiteral("rect"), place, brush, pen, penWidth, layer);
    }

    void ellipse(const QRect &place, const QColor &brush, const QColor &pen, int penWidth, int layer = 62)
    {
        shape(QStringLiteral("ellipse"), place, brush, pen, penWidth, layer);
    }

    // A stroke through the points (page coordinates), as the pen leaves it.
    void stroke(const QList<QPointF> &points, const QColor &colour, int width, int layer = 64)
    {
        // Each point counts as a rectangle of one by one, since a rectangle without size is null
        // and would drop out of the union. The level stroke from (606, 306) to (830, 306) gets
        // bounds 225 wide and 1 high, where the bare points would give no height at all.
        QRectF bounds;
        for (const QPointF &p : points)
            bounds = bounds.isNull() ? QRectF(p, QSizeF(1, 1)) : bounds.united(QRectF(p, QSizeF(1, 1)));
        zt::FileItem row = zt::FileItem::newRow(QStringLiteral("polyline"), bounds.toAlignedRect());
        row.setRegionFromPoints(points);
        row.penColor = guideArgb(colour);
        row.penWidth = width;
        row.layer = layer;
        insert(row);
    }

    void picture(const QRect &place, const QString &source)
    {
        zt::FileItem row = zt::FileItem::newRow(QStringLiteral("image"), place, source);
        row.keepAspectRatio = true;
        row.layer = 62;
        insert(row);
    }

    // A jump button to the page: its row names the page's place, which every
    // page inserted before it moves, so jumps are written once all pages are.
    void jump(int left, int top, int targetPageId)
    {
        // The caller passes a page id, and the row stores the page's place as text: a target at
        // place 3 is written as "3". An unknown id marks the whole run as failed.
        const zt::PageCacheRecord *target = m_document->pageRecord(targetPageId);
        if (!target) {
            fail("jump", targetPageId);
            return;
        }
        zt::FileItem row =
            zt::FileItem::newRow(QStringLiteral("jump"), QRect(left, top, 32, 32), QString::number(target->ord));
        row.layer = 72;
        insert(row);
    }

    // The band with the page's heading and the line at the foot of the page.
    void frame(const char *heading, int pages)
    {
        // The band is 96 high and the thin stripe starts right below it, at 96. Both go to layer
        // 50, beneath the default layers of the other objects, so that the heading is readable on
        // the band.
        rect(QRect(0, 0, guidePageWidth, 96), QColor(29, 79, 145), Qt::transparent, 0, 50);
        rect(QRect(0, 96, guidePageWidth, 6), QColor(247, 183, 51), Qt::transparent, 0, 50);
        text(48, 16, 930, 70, guideHeading(heading));
        // m_ord comes from startPage or returnToPage, so one of them must run before frame. The
        // total is what the caller passes, not a count of the pages: page 3 of the guide ends in
        // "strana 3 z 7".
        const QString foot = QStringLiteral("%1 · strana %2 z %3").arg(m_foot).arg(m_ord).arg(pages);
        text(48, 722, 700, 36,
             QStringLiteral("<p style=\"%1font-size:15px;color:#52606d\">%2</p>")
                 .arg(QLatin1String(guideFont), foot.toHtmlEscaped()));
    }

private:
    // Every page is a chapter of its own, named after its topic, so that the
    // line above the navigation panel names it; the chapters hang below the
    // root of the tree, made with the first.
    void chapter(const char *name)
    {
        if (!m_rootMade) {
            // The root must come out with id 1, because the page chapters below name 1 as their
            // parent; any other result is treated as a failure.
            if (m_document->insertChapter(zt::ChapterRecord(0, 0, QStringLiteral("root"), false, false)) != 1) {
                fail("chapter", 0);
                return;
            }
            m_rootMade = true;
        }
        // The chapter takes m_pageId, which startPage has set just before its call.
        if (m_document->insertChapter(zt::ChapterRecord(1, m_pageId, QString::fromUtf8(name), true, false)) <= 0)
            fail("chapter", m_ord);
    }

    void shape(const QString &type, const QRect &place, const QColor &brush, const QColor &pen, int penWidth,
               int layer)
    {
        zt::FileItem row = zt::FileItem::newRow(type, place);
        row.brushColor = guideArgb(brush);
        row.penColor = guideArgb(pen);
        row.penWidth = penWidth;
        row.layer = layer;
        insert(row);
    }

    // The row is taken by value, so making it visible here does not change the caller's copy. All
    // item rows of the writer pass through this method, which makes it the one place for
    // visibility, sync id and error handling.
    void insert(zt::FileItem row)
    {
        if (!m_ok)
            return;
        row.visible = true;
        // The counter runs on across pages and is not reset, so the ids stay unique within the
        // title. An object added in the middle shifts the numbers of all objects inserted after
        // it.
        if (m_document->insertItem(row, m_pageId, nullptr, syncId("item", ++m_items)) <= 0)
            fail(qPrintable(row.type), m_items);
    }

    static QByteArray syncId(const char *kind, int n)
    {
        // The third item gets guide-item-3. The id depends on kind and number only, with no clock
        // or random part, so two runs give the same.
        return QByteArray("guide-") + kind + '-' + QByteArray::number(n);
    }

    void fail(const char *what, int n)
    {
        // The message names the kind and the number that the failed step used, and m_ok then
        // blocks further rows.
        std::fprintf(stderr, "ztguidegen: the store refused %s %d\n", what, n);
        m_ok = false;
    }

    zt::ScrivoFile *m_document;
    QString m_foot;
    QList<int> m_pageIds;
    int m_pageId = -1;
    int m_ord = 0;
    int m_items = 0;
    bool m_rootMade = false;
    bool m_ok = true;
};

// The guide's picture: a landscape with a house, as a teacher would insert one.
QImage guideLandscape()
{
    // A new QImage holds undefined pixels; the sky fills the whole area first, so none of them
    // remain. Everything after it is painted from back to front: sun, far hills, near hills, house
    // and tree.
    QImage image(480, 320, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient ends at 220, and below that its last colour continues; the hills cover most of
    // that part.
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, QColor(120, 180, 235));
    sky.setColorAt(1, QColor(215, 236, 250));
    p.fillRect(image.rect(), sky);
    QRadialGradient sun(390, 70, 46);
    sun.setColorAt(0, QColor(255, 236, 120));
    sun.setColorAt(1, QColor(250, 190, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(sun);
    p.drawEllipse(QPointF(390, 70), 40, 40);
    // Each hill is a curve along the skyline, closed by the lower corners of the picture. The near
    // one is drawn second and overlaps the foot of the far one.
    QPainterPath far;
    far.moveTo(0, 230);
    far.cubicTo(110, 150, 220, 210, 300, 180);
    far.cubicTo(370, 155, 430, 190, 480, 170);
    far.lineTo(480, 320);
    far.lineTo(0, 320);
    p.setBrush(QColor(110, 170, 90));
    p.drawPath(far);
    QPainterPath near;
    near.moveTo(0, 270);
    near.cubicTo(140, 230, 300, 290, 480, 250);
    near.lineTo(480, 320);
    near.lineTo(0, 320);
    p.setBrush(QColor(76, 140, 64));
    p.drawPath(near);
    // The house.
    p.setBrush(QColor(236, 222, 196));
    p.drawRect(QRectF(120, 196, 96, 70));
    QPolygonF roof;
    // The roof reaches from 110 to 226 while the walls stand from 120 to 216, which leaves eaves
    // of 10 on both sides. Its lower edge at 198 overlaps the top of the walls at 196, so no sky
    // shows between them.
    roof << QPointF(110, 198) << QPointF(168, 150) << QPointF(226, 198);
    p.setBrush(QColor(178, 58, 48));
    p.drawPolygon(roof);
    p.setBrush(QColor(110, 72, 44));
    p.drawRect(QRectF(158, 226, 22, 40));
    p.setBrush(QColor(150, 200, 240));
    p.drawRect(QRectF(132, 210, 18, 16));
    p.drawRect(QRectF(188, 210, 18, 16));
    // The tree.
    p.setBrush(QColor(120, 80, 50));
    p.drawRect(QRectF(300, 200, 12, 56));
    p.setBrush(QColor(46, 110, 52));
    p.drawEllipse(QPointF(306, 186), 34, 38);
    // The painter is ended before the image is returned, so no painter is still active on it when
    // the caller saves it.
    p.end();
    return image;
}

// The title index shows this picture beside the guide's name.
QImage guideIndexIcon()
{
    QImage image(96, 72, QImage::Format_ARGB32);
    // The image has an alpha channel and starts with undefined pixels, so it is cleared first; the
    // corners outside the rounded rectangle stay transparent.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(29, 79, 145));
    p.drawRoundedRect(QRectF(2, 2, 92, 68), 10, 10);
    // An open book.
    p.setBrush(QColor(255, 255, 255));
    QPolygonF left;
    left << QPointF(16, 18) << QPointF(46, 24) << QPointF(46, 58) << QPointF(16, 52);
    QPolygonF right;
    right << QPointF(50, 24) << QPointF(80, 18) << QPointF(80, 52) << QPointF(50, 58);
    p.drawPolygon(left);
    p.drawPolygon(right);
    p.setPen(QPen(QColor(247, 183, 51), 3));
    // Three lines of writing per page, 8 pixels apart. On the left page they fall by 3 towards the
    // spine and on the right one they rise by 3 away from it, following the slant of the pages.
    for (int i = 0; i < 3; ++i) {
        p.drawLine(QPointF(22, 30 + i * 8), QPointF(40, 33 + i * 8));
        p.drawLine(QPointF(56, 33 + i * 8), QPointF(74, 30 + i * 8));
    }
    p.end();
    return image;
}

bool guideSavePicture(const QImage &image, const QString &path)
{
    // Creates the folder of the picture, such as images, since save() does not create folders. The
    // result needs no check of its own: without the folder the save below fails and is reported.
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (image.save(path, "PNG"))
        return true;
    std::fprintf(stderr, "ztguidegen: cannot write %s\n", qPrintable(path));
    return false;
}

// A wave from left to right, as a hand draws it.
QList<QPointF> guideWave(double left, double top, double width, double height, int points)
{
    // At least two points are needed, because the step divides by points - 1. The wave makes one
    // and a half periods: with top 150 and height 60 it swings between 150 and 210 and starts and
    // ends near 180.
    QList<QPointF> line;
    for (int i = 0; i < points; ++i) {
        const double t = double(i) / (points - 1);
        line << QPointF(left + t * width, top + height / 2 + std::sin(t * 6.283 * 1.5) * height / 2);
    }
    return line;
}

// The total printed at the foot of the guide's pages. It is not counted from the pages, so it has
// to be changed by hand together with the calls in writeGuideTitle.
constexpr int guidePages = 7;

// The contents of the first page: a topic a line, each with its arrow to the
// topic's page (the pages after the first, in this order).
const char *const guideTopics[] = {
    "Jak otevřít titul",  "Kreslení a psaní na stránku", "Vkládání obrázků a textů",
    "Generátory cvičení", "Prezentace ve třídě",         "Ukládání a zálohy",
};
// Taken from the array, so a new topic extends the texts and arrows of the contents by itself. It
// needs a page of its own as well, since guideContentsJumps expects exactly one page more than
// there are topics.
constexpr int guideTopicCount = int(sizeof guideTopics / sizeof guideTopics[0]);
// The text lines and the arrows are written at different times but share this top and step, which
// keeps them side by side. Six topics lie at 392, 444 and so on to 652, above the foot line at
// 722.
constexpr int guideContentsTop = 392;
constexpr int guideContentsStep = 52;

void guideWelcomePage(GuideWriter &w)
{
    w.startPage(1, "Vítejte");
    w.frame("Vítejte v programu Quorvane", guidePages);
    w.text(48, 124, 600, 200,
           guideBody(guideLines(
               {"Quorvane je program pro výuku ve třídě – u interaktivní tabule i u počítače. Pracuje s tituly: "
                "titul je jeden soubor .zt se stránkami, na které se kreslí, píše a vkládají obrázky, texty, "
                "zvuky, videa a cvičení.",
                "Tento průvodce je také titul. Vše, co popisuje, si na jeho stránkách můžete hned vyzkoušet."})));
    w.rect(QRect(690, 130, 290, 200), QColor(238, 244, 252), QColor(29, 79, 145), 2);
    w.text(706, 142, 262, 180,
           guideBody(guideLines({"**Listování",
                                 "Další stránka: klávesa Page Down, předchozí: Page Up."}),
                     18));
    w.text(48, 340, 600, 44, guideBody(guideLines({"**Obsah průvodce"}), 24));
    for (int i = 0; i < guideTopicCount; ++i) {
        const int top = guideContentsTop + i * guideContentsStep;
        // The topic with index 0 is on page 2, hence i + 2. The text starts at x = 100, which
        // leaves room for the arrow that guideContentsJumps later puts at 56 with a width of 32.
        w.text(100, top - 4, 560, 40,
               guideBody(QStringList{QStringLiteral("%1  %2").arg(i + 2).arg(QString::fromUtf8(guideTopics[i]))}, 22));
    }
    w.text(690, 392, 290, 200,
           guideBody(guideLines({"Klepnutím na šipku u tématu přejdete na jeho stránku. Šipky jsou skoky na "
                                 "stránku – stejné si můžete vložit do svých titulů (Vložit → Skok na "
                                 "stránku...)."}),
                     18));
}

void guideOpeningPage(GuideWriter &w)
{
    w.startPage(2, "Jak otevřít titul");
    w.frame("Jak otevřít titul", guidePages);
    w.text(48, 124, 560, 560,
           guideBody(guideLines(
               {"Tituly leží v datovém úložišti programu. Okno „Moje tituly“ je ukáže s ikonou, názvem a popisem; "
                "titul se otevře jedním klepnutím na jeho řádek.",
                "Okno otevřete tlačítkem „Moje tituly“ na navigačním panelu nebo v nabídce Soubor → Moje "
                "tituly...",
                "V seznamu můžete hledat podle názvu (na diakritice nezáleží) a řadit ho klepnutím na záhlaví "
                "sloupce.",
                "Při dalším spuštění program otevře titul, se kterým jste pracovali naposledy."})));
    // A drawing of the title list: a window with a heading and three rows.
    w.rect(QRect(640, 140, 340, 300), QColor(255, 255, 255), QColor(82, 96, 109), 2);
    // The title bar lies inside the 2-pixel border of the window: it starts 2 pixels further in
    // and is 4 narrower than the 340 of the frame.
    w.rect(QRect(642, 142, 336, 40), QColor(29, 79, 145));
    w.text(656, 146, 300, 36,
           QStringLiteral("<p style=\"%1font-size:18px;font-weight:bold;color:#ffffff\">Moje tituly</p>")
               .arg(QLatin1String(guideFont)));
    static const QColor icons[] = {QColor(29, 79, 145), QColor(200, 80, 60), QColor(70, 150, 80)};
    // The row under the pointer.
    w.rect(QRect(646, 192, 332, 72), QColor(255, 240, 200), Qt::transparent, 0, 58);
    // The rows start at 200, 276 and 352, and the last one ends at 408, inside the window that
    // reaches to 440. The highlight above belongs to the first row; on layer 58 it lies beneath
    // the icon and the bars, which use the default 60.
    for (int i = 0; i < 3; ++i) {
        const int top = 200 + i * 76;
        w.rect(QRect(656, top, 80, 56), icons[i]);
        w.rect(QRect(752, top + 8, 190, 14), QColor(82, 96, 109));
        w.rect(QRect(752, top + 32, 140, 10), QColor(190, 198, 206));
    }
    w.text(656, 456, 330, 120,
           guideBody(guideLines({"Jedno klepnutí na řádek titul otevře."}), 18));
}

void guideDrawingPage(GuideWriter &w)
{
    w.startPage(3, "Kreslení a psaní");
    w.frame("Kreslení a psaní na stránku", guidePages);
    w.text(48, 124, 520, 580,
           guideBody(guideLines(
               {"Panel grafických nástrojů nabízí výběr (Esc), volný tah (F), zvýrazňovač (H), gumu (S), kyblík "
                "(B), kapátko (D), ruku (mezerník) a tvary: čáru (L), obdélník (R), elipsu (E) a polygon (P).",
                "Vyberte nástroj a táhněte po stránce. Barvu a sílu tahu zvolíte na panelu barev; každý nástroj "
                "si pamatuje svou sílu.",
                "Nástroj text (T) nebo Vložit → Text... (Ctrl+T) otevře psaní textu.",
                "Krok zpět vrátí Ctrl+Z, znovu ho provede Ctrl+Shift+Z."})));
    // What the tools leave on a page.
    w.stroke(guideWave(610, 150, 340, 60, 40), QColor(29, 79, 145), 4);
    w.text(610, 220, 340, 36, guideBody(guideLines({"volný tah"}), 17));
    w.text(610, 280, 340, 44, guideBody(guideLines({"**Důležité slovo"}), 24), 66);
    // The stroke is 24 wide around y = 306 and so covers 294 to 318, within the text box from 280
    // to 324. Its alpha of 140 lets what is behind it show through, and the word sits just above
    // it on layer 66.
    w.stroke({QPointF(606, 306), QPointF(830, 306)}, QColor(255, 230, 0, 140), 24, 64);
    w.text(610, 330, 340, 36, guideBody(guideLines({"zvýrazňovač"}), 17));
    w.rect(QRect(610, 400, 150, 100), QColor(247, 183, 51), QColor(29, 79, 145), 3);
    w.ellipse(QRect(800, 400, 150, 100), QColor(120, 190, 120), QColor(46, 110, 52), 3);
    w.text(610, 510, 160, 36, guideBody(guideLines({"obdélník"}), 17));
    w.text(800, 510, 160, 36, guideBody(guideLines({"elipsa"}), 17));
    w.text(610, 570, 360, 120,
           guideBody(guideLines({"Zkuste to: vyberte pero a podtrhněte tento řádek."}), 18));
}

void guideInsertPage(GuideWriter &w)
{
    w.startPage(4, "Obrázky a texty");
    w.frame("Vkládání obrázků a textů", guidePages);
    w.text(48, 124, 480, 580,
           guideBody(guideLines(
               {"Obrázek ze souboru vložíte přes Vložit → Obrázek → Ze souboru... (Ctrl+I). Obrázek se uloží do "
                "složky titulu, takže titul s sebou nese vše, co potřebuje.",
                "Vložit → Obrázek → Nový... otevře malování na čistém obrázku.",
                "Text napíšete přes Vložit → Text... (Ctrl+T); poznámku, zvuk, skok na stránku nebo odkaz najdete "
                "ve stejné nabídce. Pravé tlačítko na prázdném místě stránky nabídne totéž.",
                "Vložený objekt posunete tažením; pravé tlačítko na něm otevře jeho nabídku s vlastnostmi."})));
    // The place is 420 by 280, the same 3 to 2 ratio as the 480 by 320 picture, so it fills its
    // box without a margin.
    w.picture(QRect(560, 140, 420, 280), QString::fromLatin1(guidePictureFile));
    w.text(560, 430, 420, 40, guideBody(guideLines({"Obrázek vložený do titulu"}), 17));
    w.rect(QRect(560, 500, 420, 150), QColor(255, 250, 230), QColor(247, 183, 51), 2);
    w.text(576, 512, 392, 130,
           guideBody(guideLines({"A toto je vložený text. Písmo, velikost a barvu mu dáte v editoru textu."}), 19));
}

void guideGeneratorsPage(GuideWriter &w)
{
    w.startPage(5, "Generátory cvičení");
    w.frame("Generátory cvičení", guidePages);
    w.text(48, 124, 560, 580,
           guideBody(guideLines(
               {"Nabídka Vložit → Generovat udělá z objektů na stránce cvičení:",
                "„Drop pole“ – žák přetahuje texty do rámečku, správná odpověď se obarví.",
                "„Náhodné odkrývání“ – každé klepnutí odkryje jeden ze skrytých objektů.",
                "„Cyklické zobrazení“ – objekty se na jednom místě střídají po klepnutí.",
                "„Přepínač“ – až čtyři možnosti, klepnutá se označí.",
                "„Drag and Drop“ a „Přepínání znaků“ – objekty se přetahují na pole nebo se na poli střídají "
                "znaky; vyhodnocení uloží skript.",
                "Nejprve vložte objekty, potom spusťte generátor a zadejte jejich čísla nebo je vyberte."})));
    // Three answers and a box, as a drop field starts.
    w.rect(QRect(660, 160, 280, 90), QColor(255, 255, 255), QColor(29, 79, 145), 3);
    w.text(676, 186, 250, 40, guideBody(guideLines({"Hlavní město ČR je …"}), 18));
    static const char *const answers[] = {"Praha", "Brno", "Ostrava"};
    // The boxes stand at 300, 380 and 460. The first answer is filled in green, as the text on
    // this page describes for the right one.
    for (int i = 0; i < 3; ++i) {
        const int top = 300 + i * 80;
        w.rect(QRect(700, top, 200, 56), i == 0 ? QColor(200, 235, 200) : QColor(238, 244, 252),
               QColor(82, 96, 109), 2);
        w.text(724, top + 8, 160, 40, guideBody(QStringList{QString::fromUtf8(answers[i])}, 20));
    }
}

void guidePresentingPage(GuideWriter &w)
{
    w.startPage(6, "Prezentace");
    w.frame("Prezentace ve třídě", guidePages);
    w.text(48, 124, 560, 580,
           guideBody(guideLines(
               {"Klávesa F11 (Zobrazení → Na celou obrazovku) ukáže stránku přes celou obrazovku; další F11 "
                "okno vrátí.",
                "Page Down a Page Up listují stránkami. Zobrazení → Přizpůsobit oknu, na šířku nebo na výšku "
                "upraví velikost stránky, Ctrl+= a Ctrl+- ji přiblíží a oddálí.",
                "V nabídce Pomůcky jsou pravítko, trojúhelník, úhloměr, záložka, hodiny, kalkulačka, losování s "
                "hrací kostkou a mapa ČR.",
                "Náhledy stran a médií po straně okna ukazují celý titul najednou."})));
    static const char *const keys[] = {"F11", "Page Up", "Page Down"};
    for (int i = 0; i < 3; ++i) {
        const int top = 170 + i * 110;
        // Each key is 80 high and they follow at steps of 110, from 170 to 390. The label is
        // placed 18 below the top of its key, so both move with the same variable.
        w.rect(QRect(680, top, 220, 80), QColor(245, 247, 250), QColor(82, 96, 109), 3);
        w.text(700, top + 18, 190, 50,
               QStringLiteral("<p style=\"%1font-size:26px;font-weight:bold;color:#1f2933\">%2</p>")
                   .arg(QLatin1String(guideFont), QString::fromLatin1(keys[i])));
    }
}

void guideSavingPage(GuideWriter &w)
{
    w.startPage(7, "Ukládání a zálohy");
    w.frame("Ukládání a zálohy", guidePages);
    w.text(48, 124, 600, 580,
           guideBody(guideLines(
               {"Soubor → Uložit (Ctrl+S) zapíše změny do titulu. Dokud změny nejsou uložené, má název okna "
                "hvězdičku. Soubor → Zahodit neuložené... (Ctrl+R) vrátí titul do stavu posledního uložení.",
                "Když se uložení nepodaří (například na plném disku), změny zůstanou v programu a ten nabídne "
                "uložit kopii jinam.",
                "Titul, který jste změnili a uložili, dostane při zavření zálohu se dnešním datem ve složce "
                "„bak“ vedle souboru.",
                "Soubor → Automatické zálohy... zálohy vypíše a vybranou vrátí; předtím ji zkontroluje. Poškozený "
                "titul program pozná a nabídne otevřít jeho nejnovější zálohu.",
                "Při zavření okna se program zeptá, zda neuložené změny uložit."})));
    // A disk and the dated copies beside it.
    w.rect(QRect(700, 160, 220, 220), QColor(29, 79, 145), QColor(20, 50, 100), 3);
    w.rect(QRect(740, 160, 140, 80), QColor(230, 236, 242));
    w.rect(QRect(730, 280, 160, 100), QColor(255, 255, 255));
    // Each copy is moved by 24 to the right and down and goes one layer higher, 60 to 62, so the
    // later sheet overlaps the earlier. The last one ends at y = 578, just above the caption at
    // 590.
    for (int i = 0; i < 3; ++i)
        w.rect(QRect(700 + i * 24, 440 + i * 24, 150, 90), QColor(255, 250, 230), QColor(247, 183, 51), 2, 60 + i);
    w.text(748, 590, 220, 40, guideBody(guideLines({"bak/20240902"}), 16), 72);
}

// The arrows of the contents, once every page exists: each leads to the page
// of its topic, found by the page itself rather than by a number counted
// before the pages were there.
void guideContentsJumps(GuideWriter &w)
{
    const QList<int> pages = w.pageIds();
    // A failed page leaves the list too short, and the indexing below would then run past its end.
    // The writer already carries such a failure; a list that differs for another reason simply
    // leaves the contents without arrows.
    if (pages.size() != guideTopicCount + 1)
        return;
    // The writer still stands on the last page at this point, and the arrows would land there
    // without this step.
    w.returnToPage(pages.first());
    for (int i = 0; i < guideTopicCount; ++i)
        w.jump(56, guideContentsTop + i * guideContentsStep, pages.at(i + 1));
}

// The page loader's view of the window while the previews are drawn: the
// window's own layer choice (the author's rows and the anonymous layer, which
// holds every row of the guide), no aids, nothing to refresh.
class GuidePageShowHost : public zt::PageShowHost {
public:
    // The host registers itself for its lifetime and unregisters in the destructor, so the loader
    // finds it exactly while the object exists. A second host at the same time would be cut off
    // when the first is destroyed.
    explicit GuidePageShowHost(zt::ScrivoScene *scene) : m_scene(scene) { zt::setPageShowHost(this); }
    ~GuidePageShowHost() override { zt::setPageShowHost(nullptr); }

    zt::ScrivoScene *pageScene() override { return m_scene; }
    zt::PageLayerChoice layerChoice() override
    {
        zt::PageLayerChoice choice;
        choice.anonymousLayer = true;
        return choice;
    }
    bool guideLinesShown() override { return false; }
    bool aidActionChecked(zt::PageAidAction) override { return false; }
    // There is no window while the guide is generated; the methods below that act on a window's
    // state are empty for the same reason.
    QWidget *window() override { return nullptr; }
    void resetPageState() override {}
    void showGridType(int) override {}
    void uncheckShowHiddenItems() override {}
    void refreshMediaPreview() override {}
    void fitPageInView() override {}

private:
    zt::ScrivoScene *m_scene;
};

// The stored preview of every page, drawn as the program draws a shown page:
// the page's items loaded by the program's page loader onto a page scene,
// rendered once nothing on it still changes, scaled to 212 pixels wide and
// stored through the document. A first open then has every preview at hand.
bool guideStorePreviews(zt::ScrivoFile &document, const QList<int> &pageIds)
{
    // The declaration order counts: locals are destroyed in reverse, so the host unregisters
    // before its scene goes, and the scene goes before the view whose address it was given.
    zt::FreeHandView view;
    zt::ScrivoScene scene(&view, guidePageWidth, guidePageHeight, nullptr, nullptr, 0, QString(), 50);
    view.setScene(&scene);
    GuidePageShowHost host(&scene);
    for (int pageId : pageIds) {
        zt::loadPageItems(&scene, pageId);
        // The flag begins as true when there is nothing to wait for; otherwise the signal
        // connected below sets it.
        bool webViewsIdle = !scene.startWebViewsWait();
        QEventLoop wait;
        // The event loop is the context of the connection and lives for one page only, so the
        // connection ends with it. Without that, the lambda would keep references to variables of
        // a finished round.
        QObject::connect(&scene, &zt::ScrivoScene::webViewsDone, &wait, [&] {
            webViewsIdle = true;
            wait.quit();
        });
        QElapsedTimer clock;
        clock.start();
        // That the preview is final is polled, not signalled: a timer leaves the event loop every
        // 20 ms so that both conditions are tested again, while the loop itself lets pending
        // drawing and loading go on. The limit of two minutes counts for each page separately.
        while (!(webViewsIdle && scene.isPagePreviewFinal()) && clock.elapsed() < 120000) {
            QTimer::singleShot(20, &wait, &QEventLoop::quit);
            wait.exec();
        }
        // The loop above also ends when the time is up, so the condition is tested once more to
        // tell the two cases apart. An unfinished page ends the whole generation instead of
        // storing a half-drawn preview.
        if (!(webViewsIdle && scene.isPagePreviewFinal())) {
            std::fprintf(stderr, "ztguidegen: page %d did not finish drawing\n", pageId);
            return false;
        }
        const QSize size = document.pageSize(pageId);
        const QPixmap page = zt::renderSceneRegion(&scene, 0, 0, size.width(), size.height(), 1.0);
        // A page of 1024 by 768 gives 768 * 212 / 1024 = 159. At least 1 is kept, so that a very
        // flat page does not round to a height of 0 and an empty picture.
        const int height = qMax(1, int(std::lround(double(size.height()) * 212.0 / size.width())));
        // The height already follows the page's ratio, so the ratio is ignored here; keeping it
        // could make the result a pixel smaller than 212 by that height.
        const QImage thumbnail =
            page.toImage().scaled(212, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (thumbnail.isNull()) {
            std::fprintf(stderr, "ztguidegen: no preview of page %d\n", pageId);
            return false;
        }
        document.setPagePreview(pageId, thumbnail);
    }
    scene.clear();
    return true;
}

// Every stamp SQLite takes from the clock is one fixed time on this
// connection, so that the triggers' stamps do not differ between runs.
void guideFixedDatetime(sqlite3_context *context, int, sqlite3_value **)
{
    // The length -1 lets SQLite read up to the terminating zero. SQLITE_STATIC tells it not to
    // copy or free the text, which is allowed because the array lives as long as the program.
    sqlite3_result_text(context, guideFixedTime, -1, SQLITE_STATIC);
}

// The rows the document made for itself (its documents row, the first page,
// the built-in categories) got their stamps and sync ids from the clock: give
// every row of every table the fixed time and a sync id from its place, so
// that the file is the same on every run.
bool guideSettleStamps(zt::ScrivoFile &document)
{
    QSqlDatabase db = document.connection();
    // Functions cannot be defined through QSqlDatabase, so the raw SQLite handle is needed. The
    // new datetime replaces the built-in one for calls with one argument, on this connection only,
    // and must be in place before the updates below, because those may fire triggers that stamp
    // rows.
    sqlite3 *handle = zt::sqliteHandleOf(db);
    if (!handle
        || sqlite3_create_function(handle, "datetime", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                   guideFixedDatetime, nullptr, nullptr)
            != SQLITE_OK) {
        std::fprintf(stderr, "ztguidegen: cannot fix the clock of the connection\n");
        return false;
    }
    QStringList tables;
    {
        // The inner block ends this query before any table is updated, so no open read of the
        // schema is left while the rows are written. Ordering by name makes the sequence of
        // updates the same on each run, and SQLite's internal tables are left out by their prefix.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select name from sqlite_master where type = 'table' and name not like "
                                   "'sqlite_%' order by name;")))
            return false;
        while (q.next())
            tables << q.value(0).toString();
    }
    for (const QString &table : tables) {
        QStringList columns;
        {
            // The columns are read for each table, as not every table needs to have stamps or a
            // sync id. Names are lowered so that the comparison below does not depend on how the
            // schema spells them.
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("pragma table_info(\"%1\");").arg(table)))
                return false;
            while (q.next())
                columns << q.value(1).toString().toLower();
        }
        QStringList sets;
        // A null stamp stays null, so a row that has never been given a time does not seem to have
        // one afterwards.
        for (const char *stamp : {"created_on", "updated_on"})
            if (columns.contains(QLatin1String(stamp)))
                sets << QStringLiteral("%1 = case when %1 is null then null else '%2' end")
                            .arg(QLatin1String(stamp), QLatin1String(guideFixedTime));
        // The new id joins the table's name and the row's id: row 3 of a table named Pages gets
        // guide-pages-3. It also replaces the ids that GuideWriter gave its rows, wherever the
        // table has both columns; a null stays null.
        if (columns.contains(QLatin1String("sync_id")) && columns.contains(QLatin1String("id")))
            sets << QStringLiteral("sync_id = case when sync_id is null then null else 'guide-%1-' || id end")
                        .arg(table.toLower());
        // Without this, a table that has none of the columns would get an update with an empty set
        // list, which is not valid SQL.
        if (sets.isEmpty())
            continue;
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("update \"%1\" set %2;").arg(table, sets.join(QStringLiteral(", "))))) {
            std::fprintf(stderr, "ztguidegen: cannot settle the stamps of %s\n", qPrintable(table));
            return false;
        }
    }
    return true;
}

} // namespace

QString guideFolderName()
{
    return QStringLiteral("pub_guide");
}

// writeGuideTitle uses this name both to remove the old file and to create the new one, so the two
// always mean the same file.
QString guideFileName()
{
    return QStringLiteral("pub_guide.zt");
}

namespace {

// Writes the title file into folder (made when missing; an earlier file of that
// name is replaced, what lies beside it stays): the document row, the pages the
// writer makes, their previews and the fixed stamps.
bool guideWriteTitle(const QString &folder, const QString &fileName, const zt::DocumentRecord &record,
                     const QString &foot, const std::function<void(GuideWriter &)> &pages)
{
    QDir dir(folder);
    const QString path = dir.filePath(fileName);
    // The record supplies the name, the description and the page size of the new document. The
    // first page comes into being here too, which is why startPage inserts none for ord 1.
    auto document = std::make_unique<zt::ScrivoFile>(path, record);
    if (!document->isOpen()) {
        std::fprintf(stderr, "ztguidegen: cannot create %s\n", qPrintable(path));
        return false;
    }
    // The document and its folder are made current before any page is written, as loading and
    // drawing the pages for the previews goes through functions that are handed no document.
    zt::setCurrentDocument(document.get());
    zt::setCurrentDocumentDir(dir.absolutePath(), 0);

    GuideWriter writer(document.get(), foot);
    pages(writer);
    // Each step runs only if all before it succeeded, so a failed title is not committed. The
    // stamps follow the previews, because storing a preview writes to the document as well, and
    // the commit comes last to take in everything.
    bool ok = writer.ok();
    ok = ok && guideStorePreviews(*document, writer.pageIds());
    ok = ok && guideSettleStamps(*document) && document->commit();
    // Runs on success and on failure alike, and before the document is destroyed, so that the
    // global pointer does not outlive the object it points to.
    zt::setCurrentDocument(nullptr);
    zt::setCurrentDocumentDir(QString(), 0);
    document.reset();
    if (!ok)
        std::fprintf(stderr, "ztguidegen: %s was not written\n", qPrintable(path));
    return ok;
}

// The pictures of the sample title: a red apple, counted on its first page.
QImage guideApple()
{
    QImage image(120, 120, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // The centre of the gradient lies up and to the left of the apple's own centre at (60, 68),
    // which puts the light spot on one side and makes the apple look round.
    QRadialGradient skin(48, 52, 60);
    skin.setColorAt(0, QColor(240, 90, 80));
    skin.setColorAt(1, QColor(170, 30, 30));
    p.setBrush(skin);
    p.drawEllipse(QPointF(60, 68), 46, 44);
    p.setBrush(QColor(110, 72, 44));
    // The stem reaches from 10 to 32 while the apple begins at 24, so the two overlap without a
    // gap.
    p.drawRect(QRectF(57, 10, 6, 22));
    p.setBrush(QColor(70, 150, 80));
    p.drawEllipse(QRectF(64, 12, 30, 14));
    p.end();
    return image;
}

void guideSampleCountingPage(GuideWriter &w)
{
    w.startPage(1, "Sčítání do deseti");
    // The total of 2 is written out here and on the shapes page; a further sample page means
    // changing both.
    w.frame("Sčítání do deseti", 2);
    w.text(48, 124, 930, 120,
           guideBody(guideLines({"Kolik je jablek dohromady? Spočítejte je a výsledek napište perem do rámečku."})));
    // Three apples, a plus sign and two more apples, so the answer is 5. The first group ends at
    // 460, the sign stands at 490 and the second group starts at 560. The path must match the one
    // under which writeSampleTitle saves the picture.
    for (int i = 0; i < 3; ++i)
        w.picture(QRect(80 + i * 130, 260, 120, 120), QStringLiteral("images/jablko.png"));
    // The two stars are the bold marker of guideBody, so only the plus sign itself is shown.
    w.text(490, 290, 60, 60, guideBody(QStringList{QStringLiteral("**+")}, 40));
    for (int i = 0; i < 2; ++i)
        w.picture(QRect(560 + i * 130, 260, 120, 120), QStringLiteral("images/jablko.png"));
    w.rect(QRect(400, 440, 220, 140), QColor(255, 255, 255), QColor(29, 79, 145), 3);
}

void guideSampleShapesPage(GuideWriter &w)
{
    w.startPage(2, "Tvary");
    w.frame("Tvary", 2);
    w.text(48, 124, 930, 120,
           guideBody(guideLines({"Který tvar je kruh? Zakroužkujte ho. Čtverec obtáhněte modře."})));
    w.rect(QRect(120, 300, 200, 200), QColor(247, 183, 51), QColor(82, 96, 109), 3);
    // An ellipse with equal sides is the circle the question asks for; the first shape is a square
    // for the same reason, and the third is a plain rectangle.
    w.ellipse(QRect(420, 300, 200, 200), QColor(110, 170, 90), QColor(82, 96, 109), 3);
    w.rect(QRect(720, 340, 220, 120), QColor(150, 200, 240), QColor(82, 96, 109), 3);
}

} // namespace

bool writeGuideTitle(const QString &folder)
{
    QDir dir(folder);
    // Creates the folder together with missing parents; an existing folder counts as success.
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    // Only the guide's own files are replaced; what the program keeps beside
    // a title (its dated backups) stays.
    QFile::remove(dir.filePath(guideFileName()));
    // The pictures are written before the pages, because the previews draw the image row from this
    // folder. The second picture is not made if the first one fails.
    if (!guideSavePicture(guideLandscape(), dir.filePath(QString::fromLatin1(guidePictureFile)))
        || !guideSavePicture(guideIndexIcon(), dir.filePath(QStringLiteral("index.png"))))
        return false;

    zt::DocumentRecord record;
    record.name = QStringLiteral("Průvodce programem Quorvane");
    record.desc = QStringLiteral("Jak se s programem pracuje: otevření titulu, kreslení, vkládání, cvičení, "
                                 "prezentace a ukládání.");
    // The size must agree with the scene in guideStorePreviews, which is built from the same two
    // constants.
    record.width = guidePageWidth;
    record.height = guidePageHeight;
    return guideWriteTitle(folder, guideFileName(), record, QStringLiteral("Průvodce programem Quorvane"),
                           [](GuideWriter &writer) {
                               // The calls have to follow the page numbers inside the functions,
                               // because each page is inserted after the one before it.
                               guideWelcomePage(writer);
                               guideOpeningPage(writer);
                               guideDrawingPage(writer);
                               guideInsertPage(writer);
                               guideGeneratorsPage(writer);
                               guidePresentingPage(writer);
                               guideSavingPage(writer);
                               // Comes last, since a jump needs the id and the final place of its
                               // target page.
                               guideContentsJumps(writer);
                           });
}

QString sampleTitleName()
{
    return QStringLiteral("Ukázkový titul");
}

bool writeSampleTitle(const QString &folder, const QString &fileName)
{
    QDir dir(folder);
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    // Only the title file itself is removed; the picture files are simply overwritten below. The
    // name comes from the caller, unlike the fixed one of the guide.
    QFile::remove(dir.filePath(fileName));
    if (!guideSavePicture(guideApple(), dir.filePath(QStringLiteral("images/jablko.png")))
        || !guideSavePicture(guideIndexIcon(), dir.filePath(QStringLiteral("index.png"))))
        return false;
    zt::DocumentRecord record;
    record.name = sampleTitleName();
    record.desc = QStringLiteral("Dvě stránky k vyzkoušení: sčítání jablek a tvary.");
    record.width = guidePageWidth;
    record.height = guidePageHeight;
    // The title's name also serves as the foot text on both pages. No jumps are added here, so the
    // two page functions are all that the writer has to run.
    return guideWriteTitle(folder, fileName, record, sampleTitleName(), [](GuideWriter &writer) {
        guideSampleCountingPage(writer);
        guideSampleShapesPage(writer);
    });
}

} // namespace ztguide
