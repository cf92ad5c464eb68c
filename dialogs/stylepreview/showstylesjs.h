#pragma once
// The bridge of the style sheet preview page: the page knows it as "o", and a
// click on a row calls f with the class name.

#include <QObject>
#include <QString>

namespace zt {

class ShowStylesJS : public QObject {
    Q_OBJECT
public:
    ShowStylesJS();

signals:
    void cssStyleSelected(QString style);

public slots:
    void f(QString style);
};

} // namespace zt
