/*
 * Lets the user edit a test's name and chapter as two fields and keeps them in one string, joined
 * by "#". composedName() builds that string and splitTestPageName() takes it apart, so both must
 * agree on the separator. The slot on the name field keeps "#" out of the typed name, which is
 * what makes the first "#" a reliable boundary.
 */
#include "assessment/testpages/testpagedialog.h"

#include "assessment/bank/chaptercombo.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QPushButton>
#include <QVBoxLayout>

namespace zt {

QPair<QString, QString> splitTestPageName(const QString &name)
{
    // Only the first "#" separates: "Test#A#B" gives "Test" and "A#B". Without one the whole
    // string is the name and the chapter is empty.
    const int hash = name.indexOf(QLatin1Char('#'));
    if (hash < 0)
        return {name, QString()};
    return {name.left(hash), name.mid(hash + 1)};
}

TestPageDialog::TestPageDialog(const QString &name, const QString &chapter, const ScrivoFile *document,
                               QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TestPageDialog"));
    setWindowTitle(tr("Název a kapitola testu"));
    resize(400, 130);
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->addStretch();
    auto *formLayout = new QFormLayout;
    formLayout->setObjectName(QStringLiteral("formLayout"));
    leName = new QLineEdit;
    leName->setObjectName(QStringLiteral("leName"));
    cbChap = new QComboBox;
    cbChap->setObjectName(QStringLiteral("cbChap"));
    auto *label = new QLabel(tr("Název testu:"));
    label->setObjectName(QStringLiteral("label"));
    auto *label2 = new QLabel(tr("Kapitola:"));
    label2->setObjectName(QStringLiteral("label_2"));
    formLayout->addRow(label, leName);
    formLayout->addRow(label2, cbChap);
    verticalLayout->addLayout(formLayout);
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    horizontalLayout->addStretch();
    auto *butOK = new QPushButton(tr("OK"));
    butOK->setObjectName(QStringLiteral("butOK"));
    connect(butOK, &QPushButton::clicked, this, &QDialog::accept);
    horizontalLayout->addWidget(butOK);
    verticalLayout->addLayout(horizontalLayout);
    QMetaObject::connectSlotsByName(this);

    // Set after connectSlotsByName(), so a "#" in the given name passes through
    // on_leName_textChanged() too: "Test#1" shows as "Test_1".
    leName->setText(name);
    fillChapterCombo(cbChap, chapter, document);
}

QString TestPageDialog::composedName() const
{
    // The chapter by its name: the indentation of the list is not part of it.
    const QString chapter = cbChap->currentText().trimmed();
    // With no chapter the name stands alone, without a trailing "#".
    return chapter.isEmpty() ? leName->text() : leName->text() + QLatin1Char('#') + chapter;
}

void TestPageDialog::on_leName_textChanged(const QString &text)
{
    if (!text.contains(QLatin1Char('#')))
        return;
    // setText() moves the cursor to the end, so its place is saved first. One character replaces
    // one, so the position still fits. setText() also enters this slot again, which then finds no
    // "#" and returns.
    const int cursor = leName->cursorPosition();
    QString cleaned = text;
    cleaned.replace(QLatin1Char('#'), QLatin1Char('_'));
    leName->setText(cleaned);
    leName->setCursorPosition(cursor);
}

} // namespace zt
