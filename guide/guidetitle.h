#pragma once
// The program's own guide title ("pub_guide/pub_guide.zt"), the title a new
// user meets at the first start: one page per topic, written in Czech for
// this program, made through the document store like any title the program
// writes (pages, items, chapters), with its pictures drawn here.
//
// The result is the same file on every run: the rows get ids and sync ids in
// the order they are made, and the stamps SQLite would take from the clock
// are one fixed time.

#include <QString>

namespace ztguide {

// The guide's folder and file name below the documents folder.
QString guideFolderName();
QString guideFileName();

// Writes the guide into folder (created when missing; an earlier guide there
// is replaced): the .zt file, its pictures under "images/" and the title
// index icon "index.png". False with a message on stderr when a file or a
// row could not be written.
bool writeGuideTitle(const QString &folder);

// A second, small title of our own for the demo school's document server
// (two pages of exercises with a picture), written the same way; its name as
// the catalogue lists it.
QString sampleTitleName();
bool writeSampleTitle(const QString &folder, const QString &fileName);

} // namespace ztguide
