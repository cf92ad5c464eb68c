#include "titlegen.h"

#include "benchsetup.h"

#include "common/paths/documentpaths.h"
#include "document/content/exercisetemplates.h"
#include "document/records/documentrecords.h"
#include "document/records/fileitem.h"
#include "document/scrivofile.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <QRandomGenerator>
#include <cstdio>
#include <memory>

namespace ztbench {

namespace {

constexpr int titlegenPageWidth = 1024;
constexpr int titlegenPageHeight = 768;
constexpr int titlegenPictures = 8;

const char *const titlegenSentences[] = {
    "Řeka Vltava pramení na Šumavě a vlévá se do Labe u Mělníka.",
    "Sčítání zlomků: nejprve najdi společného jmenovatele, potom sečti čitatele.",
    "Fotosyntéza probíhá v chloroplastech listů za přítomnosti světla.",
    "Karel IV. založil roku 1348 v Praze první univerzitu ve střední Evropě.",
    "Obvod obdélníku vypočítáme jako dvojnásobek součtu délek jeho stran.",
    "Slovní druhy dělíme na ohebné a neohebné; podstatná jména jsou ohebná.",
    "Voda se při teplotě 100 °C za normálního tlaku mění v páru.",
    "Přečti si text a odpověz celou větou na otázky pod ním.",
};

QString titlegenPicture(int index)
{
    return QStringLiteral("images/obrazek%1.png").arg(index);
}

// Pictures of the size a school title carries, with some detail in them so
// that they do not pack to nothing.
bool titlegenWritePictures(const QString &folder)
{
    QDir().mkpath(folder + QStringLiteral("/images"));
    for (int i = 0; i < titlegenPictures; ++i) {
        const QString path = folder + QLatin1Char('/') + titlegenPicture(i);
        if (QFileInfo::exists(path))
            continue;
        QImage image(480, 360, QImage::Format_RGB32);
        QPainter p(&image);
        QLinearGradient g(0, 0, 480, 360);
        g.setColorAt(0, QColor::fromHsv((i * 45) % 360, 160, 230));
        g.setColorAt(1, QColor::fromHsv((i * 45 + 120) % 360, 200, 120));
        p.fillRect(image.rect(), g);
        QRandomGenerator rng(quint32(100 + i));
        for (int k = 0; k < 200; ++k) {
            p.setPen(QColor::fromRgb(rng.generate()));
            p.drawEllipse(QPointF(rng.bounded(480), rng.bounded(360)), rng.bounded(40) + 2, rng.bounded(40) + 2);
        }
        p.end();
        if (!image.save(path)) {
            std::fprintf(stderr, "generator: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

zt::FileItem titlegenBase(const QString &type, QRandomGenerator &rng)
{
    zt::FileItem item;
    item.type = type;
    item.visible = true;
    item.layer = 60 + int(rng.bounded(10));
    item.left = int(rng.bounded(titlegenPageWidth - 200));
    item.top = int(rng.bounded(titlegenPageHeight - 150));
    return item;
}

zt::FileItem titlegenRect(QRandomGenerator &rng)
{
    zt::FileItem item = titlegenBase(QStringLiteral("rect"), rng);
    item.width = 20 + int(rng.bounded(180));
    item.height = 20 + int(rng.bounded(130));
    item.brushColor = QColor::fromHsv(int(rng.bounded(360)), 120, 240).name(QColor::HexArgb);
    item.penColor = QStringLiteral("#ff202020");
    item.penWidth = 1 + int(rng.bounded(4));
    return item;
}

zt::FileItem titlegenImage(QRandomGenerator &rng)
{
    zt::FileItem item = titlegenBase(QStringLiteral("image"), rng);
    item.src = titlegenPicture(int(rng.bounded(titlegenPictures)));
    item.width = 120 + int(rng.bounded(120));
    item.height = item.width * 3 / 4;
    item.keepAspectRatio = true;
    return item;
}

// A pen stroke: a wandering line of points in page coordinates.
zt::FileItem titlegenStroke(QRandomGenerator &rng, int points)
{
    zt::FileItem item = titlegenBase(QStringLiteral("polyline"), rng);
    QList<QPointF> line;
    line.reserve(points);
    double x = item.left + 50;
    double y = item.top + 50;
    for (int i = 0; i < points; ++i) {
        x = qBound(0.0, x + rng.bounded(9.0) - 4.0, double(titlegenPageWidth));
        y = qBound(0.0, y + rng.bounded(7.0) - 3.0, double(titlegenPageHeight));
        line.append(QPointF(x, y));
    }
    item.setRegionFromPoints(line);
    item.penColor = QColor::fromHsv(int(rng.bounded(360)), 200, 140).name(QColor::HexArgb);
    item.penWidth = 2 + int(rng.bounded(4));
    return item;
}

// A jump or link button at the foot of the page.
zt::FileItem titlegenButton(const QString &type, int left, const QString &src)
{
    zt::FileItem item;
    item.type = type;
    item.visible = true;
    item.layer = 70;
    item.left = left;
    item.top = 700;
    item.width = 32;
    item.height = 32;
    item.src = src;
    return item;
}

// The uncover-picture exercise of a page as the insertion command leaves it:
// the exercise folder swf/user_swf/excNNNN with the sample configuration and
// its two pictures (when a sample is given), played by a locked "web" row
// over the whole page.
bool titlegenWriteUncoverExercise(zt::ScrivoFile *doc, const QString &folder, int number, int pageId,
                                  const QString &playerSample)
{
    const QString exercise = QStringLiteral("swf/user_swf/exc%1").arg(number, 4, 10, QLatin1Char('0'));
    const QString dir = folder + QLatin1Char('/') + exercise;
    QDir().mkpath(dir);
    if (!playerSample.isEmpty()) {
        for (const QString &name : {QStringLiteral("tmpl13_sample.xml"), QStringLiteral("red.png"),
                                    QStringLiteral("blue.png")})
            QFile::remove(dir + QLatin1Char('/') + name);
        if (!QFile::copy(playerSample, dir + QStringLiteral("/tmpl13_sample.xml"))
            || !QFile::copy(folder + QLatin1Char('/') + titlegenPicture(0), dir + QStringLiteral("/red.png"))
            || !QFile::copy(folder + QLatin1Char('/') + titlegenPicture(1), dir + QStringLiteral("/blue.png")))
            return false;
    }
    zt::FileItem web = zt::FileItem::newRow(QStringLiteral("web"), QRect(0, 0, titlegenPageWidth, titlegenPageHeight),
                                            exercise + QStringLiteral("/tmpl13.html"));
    web.name = QStringLiteral("Hra %1").arg(number);
    web.script = QStringLiteral("jquery.js");
    web.lock();
    return doc->insertItem(web, pageId) > 0;
}

// The numbers game of a page as the insertion command leaves it: the game
// folder with game9_config.xml as its configurator writes it (the range 1 to
// 5 in tenths, percent cards, a heading), played by a locked "game" row over
// the whole page on layer 111.
bool titlegenWriteNumbersGame(zt::ScrivoFile *doc, const QString &folder, int ord, int pageId)
{
    const QString game = QStringLiteral("swf/user_swf/exc9%1").arg(ord, 4, 10, QLatin1Char('0'));
    const QString dir = folder + QLatin1Char('/') + game;
    QDir().mkpath(dir);
    QFile config(dir + QStringLiteral("/game9_config.xml"));
    if (!config.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || config.write("<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n\n<game\n"
                        "   xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"\n"
                        "    xsi:noNamespaceSchemaLocation=\"https://www.harbek.cz/quorvane/xsd/game9.xsd\"\n"
                        "   version=\"2\" start=\"1\" end=\"5\" counter-labels=\"floats\" card-labels=\"percent\">\n\n"
                        "<header-widget margin-bottom=\"0\">\n"
                        "  <header sound=\"\" sound-width=\"64\" sound-height=\"64\" font=\"Arial\" font-size=\"64\" "
                        "color=\"#000000\">Dopočítej do celku</header>\n"
                        "  <todo sound=\"\" sound-width=\"48\" sound-height=\"48\" font=\"Arial\" font-size=\"48\" "
                        "color=\"#000000\"></todo>\n"
                        "</header-widget>\n\n</game>")
               < 0)
        return false;
    config.close();
    zt::FileItem row = zt::FileItem::newRow(QStringLiteral("game"), QRect(0, 0, titlegenPageWidth, titlegenPageHeight),
                                            game + QStringLiteral("/game9_config.xml"));
    row.layer = 111;
    row.lock();
    return doc->insertItem(row, pageId) > 0;
}

// Exercises: every tenth page from the seventh on is an exercise page, by
// turns a page exercise of one of two types and a page playing the
// uncover-picture template over the whole page (isUncoverExercisePageOrd),
// with a jump to it on the pages before and after; every tenth page from the
// fourth on holds a link to a template exercise; a page in every hundred
// plays the numbers game (isNumbersGamePageOrd). Written after the other
// items, so that those stay as they were.
bool titlegenWriteExercises(zt::ScrivoFile *doc, const QString &folder, int pages, const QString &playerSample)
{
    const QList<zt::ExerciseTemplate> &templates = zt::exerciseTemplates();
    int number = 0;
    for (int ord = 1; ord <= pages; ++ord) {
        const int pageId = zt::ScrivoFile::pageIdAtOrd(ord);
        if (isExercisePageOrd(ord)) {
            ++number;
            const int kind = number % 3;
            doc->setPageExc(pageId, true);
            if (kind == 0)
                doc->setPageName(pageId, QStringLiteral("Sčítání %1#Matematika").arg(number));
            else if (kind == 1)
                doc->setPageName(pageId, QStringLiteral("Slova %1#Čeština").arg(number));
            else
                doc->setPageName(pageId, QStringLiteral("Hra %1#").arg(number));
            if (kind == 2 && !titlegenWriteUncoverExercise(doc, folder, number, pageId, playerSample)) {
                std::fprintf(stderr, "generator: the exercise of page %d was not written\n", ord);
                return false;
            }
            for (const int from : {ord - 1, ord + 1 <= pages ? ord + 1 : ord - 2}) {
                const zt::FileItem jump =
                    titlegenButton(QStringLiteral("jump"), 20 + 40 * (number % 20), QString::number(ord));
                if (from >= 1 && doc->insertItem(jump, zt::ScrivoFile::pageIdAtOrd(from)) <= 0) {
                    std::fprintf(stderr, "generator: jump on page %d refused\n", from);
                    return false;
                }
            }
        } else if (isNumbersGamePageOrd(ord)) {
            if (!titlegenWriteNumbersGame(doc, folder, ord, pageId)) {
                std::fprintf(stderr, "generator: the numbers game of page %d was not written\n", ord);
                return false;
            }
        } else if (ord % 10 == 4) {
            const zt::ExerciseTemplate &played = templates.at(ord % templates.size());
            zt::FileItem link =
                titlegenButton(QStringLiteral("link"), 900, QStringLiteral("swf/uloha%1/%2.html").arg(ord).arg(played.name));
            link.name = QStringLiteral("Úloha %1#x").arg(ord);
            if (doc->insertItem(link, pageId) <= 0) {
                std::fprintf(stderr, "generator: link of page %d refused\n", ord);
                return false;
            }
        }
    }
    return doc->commit();
}

} // namespace

bool isExercisePageOrd(int ord)
{
    return ord % 10 == 7;
}

bool isUncoverExercisePageOrd(int ord)
{
    // The exercise pages are numbered from 1 (page 7) on; every third from
    // the second plays the template.
    return isExercisePageOrd(ord) && (ord / 10 + 1) % 3 == 2;
}

bool isNumbersGamePageOrd(int ord)
{
    return ord % 100 == 20;
}

bool isTextPage(int ord)
{
    return ord >= kFirstTextPageOrd && (ord - kFirstTextPageOrd) % 10 == 0;
}

QString sampleTextHtml(int index)
{
    const int n = int(sizeof(titlegenSentences) / sizeof(titlegenSentences[0]));
    return QStringLiteral("<p style=\"font-size:18px\">%1</p>")
        .arg(QString::fromUtf8(titlegenSentences[index % n]));
}

bool generateTitle(const QString &path, const TitleShape &shape)
{
    const QFileInfo info(path);
    QDir().mkpath(info.absolutePath());
    QFile::remove(path);
    if (!titlegenWritePictures(info.absolutePath()))
        return false;

    zt::DocumentRecord record;
    record.name = QStringLiteral("Velký titul (%1 stran)").arg(shape.pages);
    record.width = titlegenPageWidth;
    record.height = titlegenPageHeight;
    auto doc = std::make_unique<zt::ScrivoFile>(path, record);
    if (!doc->isOpen()) {
        std::fprintf(stderr, "generator: cannot create %s\n", qPrintable(path));
        return false;
    }
    zt::setCurrentDocument(doc.get());
    zt::setCurrentDocumentDir(info.absolutePath(), 0);

    // The pages first, while the items table is empty.
    for (int ord = 2; ord <= shape.pages; ++ord) {
        if (doc->insertPageAfter(ord - 1) <= 0) {
            std::fprintf(stderr, "generator: page %d refused\n", ord);
            return false;
        }
    }
    doc->commit();

    // Word positions of the few distinct texts, laid out once and given with
    // every item, as a paste of ready texts would.
    QHash<int, QString> positions;
    const int distinctTexts = int(sizeof(titlegenSentences) / sizeof(titlegenSentences[0]));
    for (int i = 0; i < distinctTexts; ++i)
        positions.insert(i, doc->htmlWithWordPositions(kTextWidth, sampleTextHtml(i)));

    QRandomGenerator rng(34);
    for (int ord = 1; ord <= shape.pages; ++ord) {
        const int pageId = zt::ScrivoFile::pageIdAtOrd(ord);
        const int texts = isTextPage(ord) ? qMin(shape.textsPerTextPage, shape.itemsPerPage) : 0;
        for (int i = 0; i < shape.itemsPerPage; ++i) {
            zt::FileItem item;
            if (i < texts) {
                const int which = int(rng.bounded(distinctTexts));
                item = titlegenBase(QStringLiteral("text"), rng);
                item.src = sampleTextHtml(which);
                item.src2 = positions.value(which);
                item.width = kTextWidth;
                item.height = 60;
            } else {
                // Shapes and pictures: 4 rectangles, 3 strokes and 3 pictures in 10.
                const int kind = i % 10;
                item = kind < 4 ? titlegenRect(rng) : kind < 7 ? titlegenStroke(rng, shape.strokePoints)
                                                             : titlegenImage(rng);
            }
            if (doc->insertItem(item, pageId) <= 0) {
                std::fprintf(stderr, "generator: item %d of page %d refused\n", i, ord);
                return false;
            }
        }
        if (ord % 20 == 0 || ord == shape.pages) {
            if (!doc->commit()) {
                std::fprintf(stderr, "generator: save failed at page %d\n", ord);
                return false;
            }
            std::fprintf(stderr, "generator: %d of %d pages\n", ord, shape.pages);
        }
    }
    if (!titlegenWriteExercises(doc.get(), info.absolutePath(), shape.pages, shape.playerSample))
        return false;
    zt::setCurrentDocument(nullptr);
    zt::setCurrentDocumentDir(QString(), 0);
    return true;
}

} // namespace ztbench
