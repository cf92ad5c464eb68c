#pragma once
// Exercise folders made for the old FLV player (player_flv_maxi.swf with its
// flvplay.xml) are switched to the newer Jaris player page: the page gets the
// item's size and the video the old configuration names.

#include <QString>

namespace zt {

// The value of the first parameter named flv in the old player's
// configuration file; empty when the file is missing or names none.
QString flvParamOf(const QString &configPath);

// In the page file (when it exists): every "source=" value up to the next "&"
// becomes the video name, percent-encoded so that no character of it ends the
// parameter. False when the file exists but cannot be rewritten.
bool setSourceParamInFile(const QString &pagePath, const QString &video);

// In the page file (when it exists): the width and height attributes become
// the item's size. False when the file exists but cannot be rewritten.
bool resizeHtmlFile(const QString &pagePath, int width, int height);

} // namespace zt
