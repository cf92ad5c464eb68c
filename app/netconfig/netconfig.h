#pragma once
// The network-installation wizard: the shared video folder, decoding in the
// users' home folders, the users' own content, and, when the data store is not
// the "documents" subfolder yet, the switch to it. Nothing is written before
// Finish; then the three zt.ini keys (each on its own: a key that fails is
// reported and the others are still written), zt_data.txt when chosen, and the
// flag that stops the start-up prompt.

#include <QWizard>

namespace zt {

class NetConfigPage2;
class NetConfigPage2a;
class NetConfigPage3;
class NetConfigPage4;

class NetConfig : public QWizard {
    Q_OBJECT
public:
    explicit NetConfig(QWidget *parent = nullptr);

    void accept() override;
    int nextId() const override;

    NetConfigPage2 *page2() const { return m_page2; }
    NetConfigPage2a *page2a() const { return m_page2a; }
    NetConfigPage3 *page3() const { return m_page3; }
    // Null when the data store already is the "documents" subfolder.
    NetConfigPage4 *page4() const { return m_page4; }

    // The bytes of zt_data.txt that switch the data store to "documents".
    static QByteArray documentsDataStoreText();

private:
    NetConfigPage2 *m_page2;
    NetConfigPage2a *m_page2a;
    NetConfigPage3 *m_page3;
    NetConfigPage4 *m_page4 = nullptr;
};

} // namespace zt
