#pragma once
// One getNews exchange of the news driver, with the key it was made for.

#include "dialogs/news/newskey.h"
#include "net/service/service2.h"

#include <QObject>

namespace zt {

class NewsRequest : public QObject {
    Q_OBJECT
public:
    NewsRequest(const NewsKey &key, QObject *parent) : QObject(parent), key(key) {}

    NewsKey key;
    Service2 service;
};

} // namespace zt
