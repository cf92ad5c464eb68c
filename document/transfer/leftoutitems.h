#pragma once
// The item rows a transfer (a merge, a page copy) did not take over, by the
// reason, for the message that ends the transfer.

#include "common/files/confinedpath.h"

#include <QString>

namespace zt {

struct LeftOutItems {
    int outOfRange = 0;  // an integer value beyond the store's range
    int outsidePath = 0; // a file path that leads out of the source's folder
    int notRegular = 0;  // a file that is a pipe, device or socket
    int missingFile = 0; // a picture whose file is not there
    // Pages whose properties were not taken over: a number beyond the range.
    int pagesOutOfRange = 0;

    // The item rows left out.
    int total() const { return outOfRange + outsidePath + notRegular + missingFile; }
    // Counts an item refused for the path reason (Outside or NotRegular).
    void countPath(PathConfinement reason);
    LeftOutItems &operator+=(const LeftOutItems &other);
    // "Vynecháno položek: N" with a line per reason, and the pages whose
    // properties were not taken over; empty when nothing was left out.
    QString text() const;
};

} // namespace zt
