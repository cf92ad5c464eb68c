#pragma once
// Where the root element of every exercise configuration file says its schema
// document lies.

#include <QString>

namespace zt {

// The schema address followed by the document's name.
QString configSchemaLocation(const QString &document);

} // namespace zt
