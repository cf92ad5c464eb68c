#pragma once
// "Testy v titulu": the tests of the open document ("Správce testů") and its
// question bank ("Testovací otázky") in two tabs.

#include <QDialog>

class QTabWidget;

namespace zt {

class QuestManWidget;
class TitleTestManWidget;

class TitleTestMan : public QDialog {
    Q_OBJECT
public:
    explicit TitleTestMan(QWidget *parent = nullptr);
    ~TitleTestMan() override;

    QTabWidget *tabs() const { return m_tabs; }
    TitleTestManWidget *testsWidget() const { return m_tests; }
    QuestManWidget *questionsWidget() const { return m_questions; }

private:
    QTabWidget *m_tabs;
    TitleTestManWidget *m_tests;
    QuestManWidget *m_questions;
};

} // namespace zt
