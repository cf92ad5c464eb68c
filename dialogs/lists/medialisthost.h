#pragma once
// What the media list needs of the main window beyond the page scene and the
// page switch of the exercise host: the detail window of a row's values, the
// queued switch to a page ord that a jump row asks for, and the preview dock's
// note that media of a type changed. The main window installs its host; tests
// install a recorder. Without a host these do nothing.

#include <QString>

namespace zt {

struct MediaListItemValues {
    QString type;
    int id = 0;
    QString src;
    QString highresImg;
    QString createdBy;
    QString prevImg;
    int albumId = 0;
    QString name;
    bool home = false;
    QString region;
};

class MediaListHost {
public:
    virtual ~MediaListHost();
    virtual void showItemDetail(const MediaListItemValues &values) = 0;
    virtual void queuePageSwitch(int ord) = 0;
    virtual void mediaChanged(const QString &type) = 0;
};

void setMediaListHost(MediaListHost *host);
MediaListHost *mediaListHost();

} // namespace zt
