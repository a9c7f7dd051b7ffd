/*
 * Reads and writes the transaction period kept in the first row of Parm, and works out where a
 * period starting on a given day ends.
 */
#include "ParameterStore.h"
#include "platform/db/Dates.h"

namespace zv::masters {

QString ParameterStore::probeStatement() {
    return QStringLiteral("SELECT DB_Check, Start_Period, End_Period FROM Parm WHERE 1=2");
}

std::optional<PeriodRow> ParameterStore::period() {
    auto rs = m_conn.query(QStringLiteral("SELECT Start_Period, End_Period FROM Parm ORDER BY rowid LIMIT 1"));
    if (rs.isEmpty())
        return std::nullopt;
    return PeriodRow{rs.valueAt(0, 0).toString(), rs.valueAt(0, 1).toString()};
}

int ParameterStore::savePeriod(const QDate &start, const QDate &end) {
    // Targets the lowest rowid, the same row period() reads; with no row the subquery yields NULL,
    // so nothing changes and 0 is returned.
    return m_conn.execute(QStringLiteral("UPDATE Parm SET Start_Period = ?, End_Period = ? "
                                         "WHERE rowid = (SELECT min(rowid) FROM Parm)"),
                          {zv::db::dateParam(start), zv::db::dateParam(end)});
}

QDate periodEnd(const QDate &start) {
    if (!start.isValid())
        return QDate();
    // The next year has no 29 February, so 2024-02-29 ends on 2025-02-28; otherwise 2024-04-01
    // gives 2025-04-01 less a day, 2025-03-31.
    if (start.month() == 2 && start.day() == 29)
        return QDate(start.year() + 1, 2, 28);
    return QDate(start.year() + 1, start.month(), start.day()).addDays(-1);
}

} // namespace zv::masters
