#pragma once
// The marker of a web service that does not answer: it exists while the server
// counts as down, probes it with an echo every period, and goes as soon as any
// exchange receives reply data.

#include <QObject>
#include <QPointer>

namespace zt {

class Service2;

class Service2ServerDown : public QObject {
    Q_OBJECT
public:
    Service2ServerDown();
    ~Service2ServerDown() override;

    Service2 *probe() const { return m_probe; }

public slots:
    void slot_universal();

private:
    Service2 *m_probe = nullptr;
};

} // namespace zt
