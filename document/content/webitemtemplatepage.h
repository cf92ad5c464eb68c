#pragma once
// Which exercise template page a web item's file is: the player pages of the
// templates ("tmpl8.html") and the older pages that embed a template's player
// ("swfplay.html").

#include <QString>

namespace zt {

// Whether the file name is one of the template pages (exact case).
bool isWebTemplatePage(const QString &fileName);

// The template's page name ("tmpl12") of the web file at path ("\" read as "/"):
// a file name of at least 10 characters that begins with "tmpl" and ends in
// ".html", without ".html"; for "swfplay.html" the template stored for the item
// id in the open document's web_files table (ids above 0), else the base name of
// the player the page embeds when that begins with "tmpl" and ends in ".swf".
// Null otherwise.
QString webItemTemplatePage(const QString &path, int webItemId);

// The src value of the first embed element of a page ("<embed src=\"...\""); null
// when there is none.
QString extractEmbedSrc(const QString &page);

} // namespace zt
