#pragma once
#include "platform/db/Connection.h"
#include <QDate>
#include <QString>
#include <optional>

namespace zv::masters {

// The transaction period as stored (ISO dates).
struct PeriodRow {
    QString start;
    QString end;
};

// The period row of Parm (the first row). Failures are thrown.
class ParameterStore {
public:
    explicit ParameterStore(zv::db::Connection &conn) : m_conn(conn) {}

    // The table and the key of its row lock: the table holds one period, and
    // its lock stands for that period whatever the row's own key.
    static constexpr const char *table = "Parm";
    static constexpr qint64 periodKey = 1;

    // Throws when the table lacks a column the form needs.
    // A statement that reads nothing and fails when the table or a column is missing.
    static QString probeStatement();
    std::optional<PeriodRow> period();
    // Rows changed: 1, or 0 when the table has no row.
    int savePeriod(const QDate &start, const QDate &end);

private:
    zv::db::Connection &m_conn;
};

// The end of a transaction period starting on start: the day before the same
// day of the next year, a start on 29 February ending on 28 February.
QDate periodEnd(const QDate &start);

} // namespace zv::masters
