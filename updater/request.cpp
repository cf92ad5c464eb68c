#include "updater/request.h"

namespace zt {

UpdaterRequest parseUpdaterRequest(const QByteArray &line)
{
    UpdaterRequest request;
    if (line.size() > updaterRequestMaxLength) {
        request.refused = true;
        return request;
    }
    QList<QByteArray> words;
    for (const QByteArray &part : line.simplified().split(' ')) {
        if (!part.isEmpty())
            words << part;
    }
    int i = 0;
    while (i < words.size()) {
        if (words.at(i) == "-zt3par" && i + 1 < words.size()) {
            if (words.at(i + 1) != "ignorePref") {
                request.refused = true;
                request.passOn.clear();
                return request;
            }
            request.passOn << words.at(i + 1);
            i += 2;
        } else {
            i += 1;
        }
    }
    return request;
}

} // namespace zt
