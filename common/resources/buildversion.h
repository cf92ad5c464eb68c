#pragma once
// The build a set of resources belongs to: its date as packed decimal digits
// (yyyymmdd, one digit per 4 bits, year first; 0 when unknown) and its build
// number. Versions order by date, then by number.

#include <QString>

namespace zt {

struct BuildVersion {
    quint32 date = 0;
    quint32 build = 0;

    // "6123 anything 2024-03-15": the number before the first blank (0 when it
    // is not a decimal number), the date after the last blank (0 unless it is
    // exactly yyyy-mm-dd). Without a blank both are 0.
    static BuildVersion parse(const QString &label);
    // The version of this program, read from its build label.
    static BuildVersion own();
    // {10, 10}: no real label gives it.
    void setInvalid() { date = 10; build = 10; }

    int compare(const BuildVersion &other) const
    {
        if (date != other.date)
            return date < other.date ? -1 : 1;
        if (build != other.build)
            return build < other.build ? -1 : 1;
        return 0;
    }
    bool operator==(const BuildVersion &o) const { return date == o.date && build == o.build; }
    bool operator!=(const BuildVersion &o) const { return !(*this == o); }
    bool isOlderThan(const BuildVersion &o) const { return compare(o) < 0; }
};

} // namespace zt
