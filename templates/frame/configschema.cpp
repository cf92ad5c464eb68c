/*
 * Appends the document name, unchanged, to the common schema address.
 */
#include "templates/frame/configschema.h"

namespace zt {

QString configSchemaLocation(const QString &document)
{
    return QStringLiteral("http://schemas.quorvane.cz/exc/") + document;
}

} // namespace zt
