#pragma once
// One row of the pages table as a plain value, as the page readers of the
// document store return it.

#include "document/records/audititems.h"

#include <QString>

namespace zt {

struct PageRow : AuditItems {
    int ord = 0;
    int masterId = 0;    // 0 or less for a master page
    bool hidden = false;
    QString sub;         // sub-page letter; empty for a master page
    QString name;
    int catId = 0;
    int gridType = 0;
    bool exc = false;
    QString icon;        // Base64 of the icon picture
    QString scale;
    QString unit;
    int width = 0;       // -1 when the stored value is above 9999
    int height = 0;
    int fitHeight = 0;
    int docId = 0;
};

} // namespace zt
