/*
 * Builds one fixed table of exercise templates and hands it out by reference; the first call of
 * exerciseTemplates fills it and later calls return the same list.
 */
#include "document/content/exercisetemplates.h"

#include <QObject>

namespace zt {

namespace {

// Rows without a fourth value leave fallbackConfigFile null. The tmpl24 row falls back to
// tmpl11_sample.xml, the file of the tmpl11 row, so a folder holding just that file fits both rows
// and the order decides which is found first.
QList<ExerciseTemplate> exercisetemplatesMake()
{
    return {
        {QStringLiteral("tmpl8"), "sample.xml", QObject::tr("Kontejnery")},
        {QStringLiteral("tmpl2"), "tmpl2_sample.xml", QObject::tr("Doplňování")},
        {QStringLiteral("tmpl7"), "tmpl7_sample.xml", QObject::tr("Pexeso")},
        {QStringLiteral("tmpl10"), "tmpl10_sample.xml", QObject::tr("Scéna")},
        {QStringLiteral("tmpl11"), "tmpl11_sample.xml", QObject::tr("Kvízy")},
        {QStringLiteral("tmpl12"), "tmpl12_sample.xml", QObject::tr("Křížovky")},
        {QStringLiteral("tmpl13"), "tmpl13_sample.xml", QObject::tr("Odkrývačka")},
        {QStringLiteral("tmpl14"), "tmpl14_sample.xml", QObject::tr("Kvízy s tajenkou")},
        {QStringLiteral("tmpl15"), "tmpl15_sample.xml", QObject::tr("Číselné osy")},
        {QStringLiteral("tmpl17"), "tmpl17_sample.xml", QObject::tr("Animované doplňování")},
        {QStringLiteral("tmpl19"), "tmpl19_sample.xml", QObject::tr("Šibenice")},
        {QStringLiteral("tmpl20"), "tmpl20_sample.xml", QObject::tr("Číselné osy s příklady")},
        {QStringLiteral("tmpl21"), "tmpl21_config.xml", QObject::tr("Počítání")},
        {QStringLiteral("tmpl22"), "tmpl22_config.xml", QObject::tr("Plánování cesty")},
        {QStringLiteral("tmpl23"), "tmpl23_config.xml", QObject::tr("Blikání")},
        // The new quiz's configurator writes a file of its own; older
        // exercises keep the configuration of template 11.
        {QStringLiteral("tmpl24"), "tmpl24_sample.xml", QObject::tr("Nový kvíz"), "tmpl11_sample.xml"},
    };
}

} // namespace

const QList<ExerciseTemplate> &exerciseTemplates()
{
    // Filled on first use, so tr() works with the translators installed by then; the names stay in
    // that language afterwards.
    static const QList<ExerciseTemplate> table = exercisetemplatesMake();
    return table;
}

} // namespace zt
