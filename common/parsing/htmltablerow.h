#pragma once
// Reading the cells of one row of a plain HTML table out of a server's reply,
// row after row, with a read position kept between the calls.

#include <QByteArray>

namespace zt {

// Reads count cells "<td>text</td>" and the row's "</tr>" from the position
// on. True when all were read: the position then stands behind "</tr>". False
// when the row is not complete: the cells read so far are filled and the
// position stands where the reading stopped. Only "&lt;" and "&amp;" are
// decoded; a cell with attributes or a tag inside is not a cell.
bool readHtmlTableRow(QByteArray *cells, int count, int &position, const QByteArray &html);

} // namespace zt
