/*
 * Builds the SQL for any NameTable from its table, key column and name column, and runs it on the
 * connection. It reads a name by key, checks whether a row exists, is protected or is referred to
 * by other tables, tests for a duplicate name without regard to case, and inserts, renames and
 * deletes rows.
 */
#include "NameStore.h"
#include "StoreQueries.h"

namespace zv::masters {

// Table and column names come from the fixed NameTable constants, never from typed text.
QString NameStore::keyIs() const { return QStringLiteral(" WHERE ") + m_t.keyColumn + QStringLiteral(" = ?"); }

QString NameStore::probeStatement(const NameTable &t) {
    QString columns = t.keyColumn + QLatin1Char(',') + t.nameColumn;
    // Edit_Allow is named only for tables that have protected rows, so the probe names only
    // columns that the table has.
    if (t.protectedRows)
        columns += QStringLiteral(",Edit_Allow");
    return QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") + t.table + QStringLiteral(" WHERE 1=2");
}

std::optional<QString> NameStore::name(qint64 key) {
    auto rs = m_conn.query(QStringLiteral("SELECT ") + m_t.nameColumn + QStringLiteral(" FROM ") + m_t.table + keyIs(),
                           {key});
    if (rs.isEmpty())
        return std::nullopt;
    return rs.valueAt(0, 0).toString();
}

bool NameStore::exists(qint64 key) { return anyRow(m_conn, m_t.table + keyIs(), {key}); }

bool NameStore::isProtected(qint64 key) {
    if (!m_t.protectedRows)
        return false;
    // A row is protected only when Edit_Allow is 1. Any other value counts as editable.
    return m_conn.scalar(QStringLiteral("SELECT Edit_Allow FROM ") + m_t.table + keyIs(), {key}).toInt() == 1;
}

// Each referring table is asked whether a row holds the key in a column with the same name as the
// key column. The first match ends the loop, and an empty list always gives false.
bool NameStore::inUse(qint64 key) {
    for (const QString &referring : m_t.referredToBy)
        if (anyRow(m_conn, referring + QStringLiteral(" WHERE ") + m_t.keyColumn + QStringLiteral(" = ?"), {key}))
            return true;
    return false;
}

bool NameStore::nameTaken(const QString &name, std::optional<qint64> except) {
    zv::db::BoundSql s;
    // Both sides are trimmed and compared with COLLATE NOCASE, so " Sales " matches a stored
    // "SALES ".
    s.add(QStringLiteral("SELECT 1 FROM ") + m_t.table + QStringLiteral(" WHERE trim(") + m_t.nameColumn +
              QStringLiteral(") = ? COLLATE NOCASE"),
          {name.trimmed()});
    if (except)
        s.add(QStringLiteral(" AND ") + m_t.keyColumn + QStringLiteral(" <> ?"), {*except});
    s.add(QStringLiteral(" LIMIT 1"));
    return !m_conn.query(s).isEmpty();
}

qint64 NameStore::insert(const QString &name) {
    m_conn.execute(QStringLiteral("INSERT INTO ") + m_t.table + QStringLiteral(" (") + m_t.nameColumn +
                       QStringLiteral(") VALUES (?)"),
                   {name});
    return m_conn.lastInsertId();
}

int NameStore::rename(qint64 key, const QString &name) {
    return m_conn.execute(QStringLiteral("UPDATE ") + m_t.table + QStringLiteral(" SET ") + m_t.nameColumn +
                              QStringLiteral(" = ?") + keyIs(),
                          {name, key});
}

void NameStore::remove(qint64 key) {
    // The delete runs in a transaction of its own, which is committed once the statement has run.
    zv::db::Transaction t(m_conn);
    m_conn.execute(QStringLiteral("DELETE FROM ") + m_t.table + keyIs(), {key});
    t.commit();
}

} // namespace zv::masters
