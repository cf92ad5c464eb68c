#pragma once
// A realistic title of a given number of pages, made through the store's own
// functions: pages through insertPageAfter, items through insertItem, saved
// every few pages. Every page holds itemsPerPage items; most pages are shapes
// and pictures (rectangles, images, strokes as polylines of 200 points), every
// tenth page from the second on is a text page with 90 text items among its
// shapes. Exercise pages, jumps to them and links to template exercises
// and the numbers game come on top (see isExercisePageOrd,
// isNumbersGamePageOrd). The pictures and the exercises'
// player pages lie next to the file.

#include <QString>

namespace ztbench {

struct TitleShape {
    int pages = 50;
    int itemsPerPage = 300;
    // Text items of a text page, and points of a stroke.
    int textsPerTextPage = 90;
    int strokePoints = 200;
    // The uncover-picture configuration the template exercise pages play (a
    // file); without it their exercise folders hold no configuration.
    QString playerSample;
};

// The ord of the first text page, and whether a page is one.
constexpr int kFirstTextPageOrd = 2;
bool isTextPage(int ord);
// Whether the page is one of the exercise pages, each with jumps to it on
// its neighbours; links to template exercises lie on other pages.
bool isExercisePageOrd(int ord);
// Whether the exercise page plays the uncover-picture template over the whole
// page (the others are page exercises).
bool isUncoverExercisePageOrd(int ord);
// Whether the page plays the numbers game over the whole page (pages 20, 120,
// 220 ...); the pages before and after it are shape pages.
bool isNumbersGamePageOrd(int ord);

// Writes the title at path (an existing file there is replaced); false with a
// message on stderr when the store refused a row.
bool generateTitle(const QString &path, const TitleShape &shape);

// A text item source of the kind the generator writes, by index.
QString sampleTextHtml(int index);
// The width of the generator's text items.
constexpr int kTextWidth = 320;

} // namespace ztbench
