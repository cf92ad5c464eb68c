#pragma once
// The timed workloads. Each runs a number of repetitions and, in every one,
// first the program's own functions and then its floor, so that both meet the
// same machine state; one untimed round before them warms the file caches.
// Results are collected by workload and printed as medians.

#include <QString>
#include <QStringList>
#include <QVector>

namespace ztbench {

struct Series {
    QString id;
    QString label;
    QString unit = QStringLiteral("ms");
    QVector<double> program;
    QVector<double> floor; // empty: the workload has no floor
};

struct BenchOptions {
    QString title;
    QString archive;
    int reps = 5;
    // Tiny counts (a handful of moves, inserts and files) for the rot check.
    bool smoke = false;
    // The workloads whose cost does not depend on the title's size.
    bool sizeFree = true;
    QStringList only; // empty: every workload
};

class BenchRun {
public:
    explicit BenchRun(const BenchOptions &options);
    // Runs the chosen workloads; false when one could not run.
    bool run();
    // One line per series: "result<TAB>id<TAB>label<TAB>pages<TAB>program
    // median<TAB>floor median or -<TAB>unit"; every repetition goes to stderr.
    void print() const;

private:
    bool wanted(const QString &id) const;
    Series &series(const QString &id, const QString &label, const QString &unit = QStringLiteral("ms"));

    bool runOpen();
    bool runWithDocument();
    bool runPageSwitch();
    bool runExerciseList();
    bool runTextPage();
    bool runMoves();
    bool runMovesWhileChecking();
    bool runMovesWhileChecking(bool cold);
    bool runUndo();
    bool runPageInsert();
    bool runReorder();
    bool runTextInserts();
    bool runMediaList();
    bool runUnpack();
    bool runClose();

    // Counts of the workloads (smaller in smoke runs).
    int moveCount() const { return m_options.smoke ? 20 : 1000; }
    int undoCount() const { return m_options.smoke ? 5 : 100; }
    int textInsertCount() const { return m_options.smoke ? 5 : 1000; }
    int reorderCount() const;
    int switchTargetOrd() const;

    BenchOptions m_options;
    int m_pages = 0;
    QString m_folder;
    QList<Series> m_series;
    QStringList m_notes;
};

} // namespace ztbench
