// The answers of a single-choice question as page scripts and the test
// generator read them: the checked answer's value and text, the correct
// answer's text and the highlight of the checked answer.

#include "document/records/fileitem.h"
#include "scene/freehand/freehandscene.h"
#include "scene/items/singlechoiceanswers.h"

#include <QColor>
#include <QGraphicsView>
#include <QGraphicsWebView>
#include <QRadioButton>
#include <QtTest/QtTest>

using namespace zt;

namespace {

// A web item of the page that holds one answer's text.
struct AnswerWebItem : QGraphicsWebView, FileItem {
    AnswerWebItem(int itemId, const QString &html)
    {
        id = itemId;
        setHtml(html);
    }
};

} // namespace

class TestSingleChoiceAnswers : public QObject {
    Q_OBJECT

    QGraphicsView m_view;
    std::unique_ptr<FreeHandScene> m_scene;
    QRadioButton m_a, m_b, m_c;
    SingleChoiceAnswers m_answers;

private slots:
    void init()
    {
        m_scene.reset(new FreeHandScene(&m_view, false));
        m_scene->addItem(new AnswerWebItem(11, QStringLiteral("<p>Praha</p>")));
        m_scene->addItem(new AnswerWebItem(12, QStringLiteral("<p>Brno</p>")));
        auto *notWeb = new QGraphicsRectItem;
        m_scene->addItem(notWeb);
        m_answers = SingleChoiceAnswers();
        // Brno is the correct answer; the third names an item that is missing.
        m_answers.answerIds = {11, -12, 99};
        m_answers.answerButtons = {&m_a, &m_b, &m_c};
        for (QRadioButton *b : {&m_a, &m_b, &m_c}) {
            b->setAutoExclusive(false);
            b->setChecked(false);
        }
    }
    void cleanup() { m_scene.reset(); }

    void nothingChecked()
    {
        QCOMPARE(m_answers.value(), 'N');
        QVERIFY(m_answers.text(m_scene.get()).isEmpty());
        m_answers.setHighlight(QColor(Qt::yellow));
        QCOMPARE(m_answers.highlightColour, QColor(Qt::yellow).rgba());
        QVERIFY(!m_answers.highlightedButton);
        QCOMPARE(m_answers.correctText(m_scene.get()), QStringLiteral("Brno"));
    }

    void checkedAnswers_data()
    {
        QTest::addColumn<int>("checked");
        QTest::addColumn<char>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("wrong answer") << 0 << 'N' << QStringLiteral("Praha");
        QTest::newRow("correct answer") << 1 << 'Y' << QStringLiteral("Brno");
        QTest::newRow("missing web item") << 2 << 'N' << QString();
    }
    void checkedAnswers()
    {
        QFETCH(int, checked);
        QFETCH(char, value);
        QFETCH(QString, text);
        m_answers.answerButtons.at(checked)->setChecked(true);
        QCOMPARE(m_answers.value(), value);
        QCOMPARE(m_answers.text(m_scene.get()), text);
        m_answers.setHighlight(QColor(QStringLiteral("#80ff0000")));
        QCOMPARE(m_answers.highlightedButton, m_answers.answerButtons.at(checked));
        QCOMPARE(qAlpha(m_answers.highlightColour), 0x80);
        // An invalid colour removes the highlight and keeps the colour.
        m_answers.setHighlight(QColor());
        QVERIFY(!m_answers.highlightedButton);
        QCOMPARE(qAlpha(m_answers.highlightColour), 0x80);
    }

    // Of several checked buttons the last decides.
    void lastCheckedDecides()
    {
        m_a.setChecked(true);
        m_b.setChecked(true);
        QCOMPARE(m_answers.value(), 'Y');
        m_c.setChecked(true);
        QCOMPARE(m_answers.value(), 'N');
    }

    void noCorrectAnswer()
    {
        m_answers.answerIds = {11, 12, 99};
        QVERIFY(m_answers.correctText(m_scene.get()).isEmpty());
    }
};

QTEST_MAIN(TestSingleChoiceAnswers)
#include "tst_singlechoiceanswers.moc"
