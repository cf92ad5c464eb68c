#pragma once
// Stateless helpers over the HTML of web item pages.

#include <QByteArray>
#include <QString>

namespace zt {

// The value of the first "source=" parameter of a player page: the text after it
// up to the next "&" or double quote, whichever comes first. The page is read as
// UTF-8 text, the form the program writes player pages in, up to its first zero
// byte. Null when there is no "source=" or neither end character follows it.
QString sourceParamOf(const QByteArray &page);

// Where a page keeps its size: width="..." and height="..." attributes, the
// value of object parameters named "width" and "height", or ";width:...;" and
// ";height:...;" in a style.
enum class HtmlSizeForm { Attributes, ObjectParams, Style };

// Writes the size into every width and height of the form. Player pages take
// 16 pixels less than the item for their frame, so the values written are
// width - 16 and height - 16.
void setSizeInHtml(QString &html, int width, int height, HtmlSizeForm form);
// The item size a page names (its first width and height of the form, + 16);
// false unless both are there and are whole numbers.
bool sizeFromHtml(const QString &html, int &width, int &height, HtmlSizeForm form);

} // namespace zt
