#pragma once
// The bridge object game pages find as "objectZT": the game number and the size
// of the item the page plays in.

#include <QObject>
#include <QString>

namespace zt {

class WebItemJavaScriptObject : public QObject {
    Q_OBJECT
public:
    explicit WebItemJavaScriptObject(QObject *parent = nullptr) : QObject(parent) {}

    QString stringVariable;
    int width = 0;
    int height = 0;

public slots:
    QString getStringVariable() const { return stringVariable; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
};

} // namespace zt
