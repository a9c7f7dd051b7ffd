/*
 * Reads and writes the manager mappings, which hold one header row per manager in
 * Emp_Spvr_Mapg_Hdr and one detail row per reporting employee in Emp_Spvr_Mapg_Det, joined to
 * Emp_Mast, Desg_Mast and Dept_Mast for names. The candidate lists share the kEmployees select and
 * the kByName order, and entriesOf turns their rows into EmployeeEntry values. Existence checks go
 * through anyRow with a table-and-condition fragment. Among the writes, saveLine finds or adds the
 * manager's header before it adds a line, and deleteMapping removes the lines before the header.
 */
#include "ManagerMappingStore.h"
#include "StoreQueries.h"

namespace zv::masters {

const QString ManagerMappingStore::headerTable = QStringLiteral("Emp_Spvr_Mapg_Hdr");

namespace {

// Expects the columns key, name and designation in that order, as kEmployees selects them. An
// empty recordset gives an empty list.
QList<EmployeeEntry> entriesOf(const zv::db::Recordset &rs) {
    QList<EmployeeEntry> result;
    for (int i = 0; i < rs.recordCount(); ++i)
        result.append({rs.valueAt(i, 0).toLongLong(), rs.valueAt(i, 1).toString(), rs.valueAt(i, 2).toString()});
    return result;
}

// The LEFT JOIN keeps employees who have no designation row. Their designation comes back null,
// and toString turns it into an empty string.
const QString kEmployees = QStringLiteral("SELECT EM.Sys_Emp_Num, EM.Emp_Name, DM.Desg_Name FROM Emp_Mast EM "
                                          "LEFT JOIN Desg_Mast DM ON DM.Sys_Desg_Num = EM.Sys_Desg_Num ");
// Sys_Emp_Num orders employees who share a name, so the list keeps the same order from call to
// call.
const QString kByName = QStringLiteral(" ORDER BY EM.Emp_Name, EM.Sys_Emp_Num");

} // namespace

// Each statement names the columns this store uses but cannot return a row because of WHERE 1=2.
// Running it fails only when a table or column is missing.
QStringList ManagerMappingStore::probeStatements() {
    return {QStringLiteral("SELECT Sys_Mapg_Num, Sys_Emp_Num FROM Emp_Spvr_Mapg_Hdr WHERE 1=2"),
            QStringLiteral("SELECT Sys_Mapg_Num, Sys_Mapg_Line_Num, Sys_Emp_Num FROM Emp_Spvr_Mapg_Det WHERE 1=2")};
}

QString ManagerMappingStore::filterJoin() {
    return QStringLiteral(" WHERE HD.Sys_Emp_Num = EM.Sys_Emp_Num AND EM.Sys_Desg_Num = DM.Sys_Desg_Num ");
}

QList<EmployeeEntry> ManagerMappingStore::managerCandidates(qint64 kept, std::optional<qint64> linesOf) {
    zv::db::BoundSql s;
    // The subquery leaves out every employee who heads a mapping, except kept. For example, with
    // kept 7 and headers for employees 7 and 9, employee 9 is dropped and employee 7 stays in the
    // list.
    s.add(kEmployees + QStringLiteral("WHERE EM.Sys_Emp_Num NOT IN (SELECT Sys_Emp_Num FROM Emp_Spvr_Mapg_Hdr "
                                      "WHERE Sys_Emp_Num <> ?)"),
          {kept});
    // When linesOf is set, the lines of that mapping are left out as well, so no employee is
    // offered as the manager of a mapping he already belongs to.
    if (linesOf)
        s.add(QStringLiteral(" AND EM.Sys_Emp_Num NOT IN (SELECT Sys_Emp_Num FROM Emp_Spvr_Mapg_Det "
                             "WHERE Sys_Mapg_Num = ?)"),
              {*linesOf});
    s.add(kByName);
    return entriesOf(m_conn.query(s));
}

QList<EmployeeEntry> ManagerMappingStore::employeeCandidates(qint64 manager, qint64 mapping) {
    // The manager is excluded by his own key, and the mapping's present lines are excluded through
    // the subquery. Both values are bound in that order.
    return entriesOf(m_conn.query(kEmployees +
                                      QStringLiteral("WHERE EM.Sys_Emp_Num <> ? AND EM.Sys_Emp_Num NOT IN "
                                                     "(SELECT Sys_Emp_Num FROM Emp_Spvr_Mapg_Det "
                                                     "WHERE Sys_Mapg_Num = ?)") +
                                      kByName,
                                  {manager, mapping}));
}

// Uses an inner join, so an employee with no matching Dept_Mast row gives no row, just as a
// missing employee does.
QString ManagerMappingStore::departmentOf(qint64 employee) {
    return m_conn
        .scalar(QStringLiteral("SELECT DP.Dept_Desc FROM Emp_Mast EM, Dept_Mast DP "
                               "WHERE DP.Sys_Dept_Num = EM.Sys_Dept_Num AND EM.Sys_Emp_Num = ?"),
                {employee})
        .toString();
}

// The LEFT JOINs keep the employee when his designation or department row is missing, and those
// parts come back as empty strings. Only a missing employee gives nullopt.
std::optional<std::pair<QString, QString>> ManagerMappingStore::designationAndDepartment(qint64 employee) {
    const auto rs = m_conn.query(QStringLiteral("SELECT DM.Desg_Name, DP.Dept_Desc FROM Emp_Mast EM "
                                                "LEFT JOIN Desg_Mast DM ON DM.Sys_Desg_Num = EM.Sys_Desg_Num "
                                                "LEFT JOIN Dept_Mast DP ON DP.Sys_Dept_Num = EM.Sys_Dept_Num "
                                                "WHERE EM.Sys_Emp_Num = ?"),
                                 {employee});
    if (rs.isEmpty())
        return std::nullopt;
    return std::pair{rs.valueAt(0, 0).toString(), rs.valueAt(0, 1).toString()};
}

bool ManagerMappingStore::exists(qint64 mapping) {
    return anyRow(m_conn, QStringLiteral("Emp_Spvr_Mapg_Hdr WHERE Sys_Mapg_Num = ?"), {mapping});
}

qint64 ManagerMappingStore::managerKeyOf(qint64 mapping) {
    return m_conn.scalar(QStringLiteral("SELECT Sys_Emp_Num FROM Emp_Spvr_Mapg_Hdr WHERE Sys_Mapg_Num = ?"), {mapping})
        .toLongLong();
}

// Uses an inner join, so a header that names an employee no longer in Emp_Mast also gives nothing.
// The designation is left empty because only the key and name are read.
std::optional<EmployeeEntry> ManagerMappingStore::managerOf(qint64 mapping) {
    const auto rs = m_conn.query(QStringLiteral("SELECT EM.Sys_Emp_Num, EM.Emp_Name FROM Emp_Spvr_Mapg_Hdr Hdr, "
                                                "Emp_Mast EM WHERE Hdr.Sys_Emp_Num = EM.Sys_Emp_Num "
                                                "AND Hdr.Sys_Mapg_Num = ?"),
                                 {mapping});
    if (rs.isEmpty())
        return std::nullopt;
    return EmployeeEntry{rs.valueAt(0, 0).toLongLong(), rs.valueAt(0, 1).toString(), QString()};
}

// The inner joins drop any line whose employee, designation or department row is missing. Columns
// 0 to 6 fill MappingLine in the order of its fields, with Emp_Shrt_Name going into loginName.
QList<MappingLine> ManagerMappingStore::lines(qint64 mapping) {
    const auto rs = m_conn.query(
        QStringLiteral("SELECT Det.Sys_Mapg_Num, Det.Sys_Emp_Num, EM.Emp_Name, EM.Emp_Shrt_Name, DM.Desg_Name, "
                       "Det.Sys_Mapg_Line_Num, DP.Dept_Desc "
                       "FROM Emp_Spvr_Mapg_Det Det, Emp_Mast EM, Desg_Mast DM, Dept_Mast DP "
                       "WHERE Det.Sys_Emp_Num = EM.Sys_Emp_Num AND EM.Sys_Desg_Num = DM.Sys_Desg_Num "
                       "AND EM.Sys_Dept_Num = DP.Sys_Dept_Num AND Det.Sys_Mapg_Num = ? "
                       "ORDER BY EM.Emp_Name, Det.Sys_Mapg_Line_Num"),
        {mapping});
    QList<MappingLine> result;
    for (int i = 0; i < rs.recordCount(); ++i)
        result.append({rs.valueAt(i, 0).toLongLong(), rs.valueAt(i, 1).toLongLong(), rs.valueAt(i, 2).toString(),
                       rs.valueAt(i, 3).toString(), rs.valueAt(i, 4).toString(), rs.valueAt(i, 5).toLongLong(),
                       rs.valueAt(i, 6).toString()});
    return result;
}

bool ManagerMappingStore::hasLines(qint64 mapping) {
    return anyRow(m_conn, QStringLiteral("Emp_Spvr_Mapg_Det WHERE Sys_Mapg_Num = ?"), {mapping});
}

bool ManagerMappingStore::isLine(qint64 mapping, qint64 employee) {
    return anyRow(m_conn, QStringLiteral("Emp_Spvr_Mapg_Det WHERE Sys_Mapg_Num = ? AND Sys_Emp_Num = ?"),
                  {mapping, employee});
}

// The mapping given is excluded, so the employee's own header for it does not count.
bool ManagerMappingStore::headsAnother(qint64 employee, qint64 mapping) {
    return anyRow(m_conn, QStringLiteral("Emp_Spvr_Mapg_Hdr WHERE Sys_Emp_Num = ? AND Sys_Mapg_Num <> ?"),
                  {employee, mapping});
}

void ManagerMappingStore::deleteLine(qint64 mapping, qint64 employee) {
    m_conn.execute(QStringLiteral("DELETE FROM Emp_Spvr_Mapg_Det WHERE Sys_Mapg_Num = ? AND Sys_Emp_Num = ?"),
                   {mapping, employee});
}

void ManagerMappingStore::deleteHeader(qint64 mapping) {
    m_conn.execute(QStringLiteral("DELETE FROM Emp_Spvr_Mapg_Hdr WHERE Sys_Mapg_Num = ?"), {mapping});
}

// The existence test and the delete are one statement, and the mapping key is bound once for each
// placeholder.
void ManagerMappingStore::deleteIfEmpty(qint64 mapping) {
    m_conn.execute(QStringLiteral("DELETE FROM Emp_Spvr_Mapg_Hdr WHERE Sys_Mapg_Num = ? AND NOT EXISTS "
                                  "(SELECT 1 FROM Emp_Spvr_Mapg_Det WHERE Sys_Mapg_Num = ?)"),
                   {mapping, mapping});
}

// Lines are deleted before the header, so no line is left behind after its header is removed. When
// the header is already gone, nothing is deleted and the method returns false.
bool ManagerMappingStore::deleteMapping(qint64 mapping) {
    if (!exists(mapping))
        return false;
    m_conn.execute(QStringLiteral("DELETE FROM Emp_Spvr_Mapg_Det WHERE Sys_Mapg_Num = ?"), {mapping});
    deleteHeader(mapping);
    return true;
}

// Returns the count that execute reports. It is 0 when no header has this key.
int ManagerMappingStore::changeManager(qint64 mapping, qint64 manager) {
    return m_conn.execute(QStringLiteral("UPDATE Emp_Spvr_Mapg_Hdr SET Sys_Emp_Num = ? WHERE Sys_Mapg_Num = ?"),
                          {manager, mapping});
}

bool ManagerMappingStore::heads(qint64 mapping, qint64 employee) {
    return anyRow(m_conn, QStringLiteral("Emp_Spvr_Mapg_Hdr WHERE Sys_Mapg_Num = ? AND Sys_Emp_Num = ?"),
                  {mapping, employee});
}

// A shown value of 0 skips the existence test, and heads then runs with mapping 0.
ManagerMappingStore::LineSaved ManagerMappingStore::saveLine(qint64 shown, qint64 manager, qint64 employee,
                                                             qint64 &mappingKey) {
    // A line of a mapping on show goes to that mapping or nowhere.
    if (shown != 0 && !exists(shown))
        return LineSaved::MappingGone;
    if (heads(shown, employee))
        return LineSaved::EmployeeIsManager;
    // The select picks the manager's header with the lowest Sys_Mapg_Num. The insert is the
    // statement used to make a header when he has none.
    mappingKey = findOrAdd(m_conn,
                           QStringLiteral("SELECT Sys_Mapg_Num FROM Emp_Spvr_Mapg_Hdr WHERE Sys_Emp_Num = ? "
                                          "ORDER BY Sys_Mapg_Num LIMIT 1"),
                           QStringLiteral("INSERT INTO Emp_Spvr_Mapg_Hdr (Sys_Emp_Num) VALUES (?)"), manager);
    // The manager's mapping can differ from the one shown, so the employee is checked again
    // against the mapping actually used.
    if (heads(mappingKey, employee))
        return LineSaved::EmployeeIsManager;
    // An employee already on the mapping is not inserted a second time, and the result is still
    // Saved.
    if (!isLine(mappingKey, employee))
        m_conn.execute(QStringLiteral("INSERT INTO Emp_Spvr_Mapg_Det (Sys_Mapg_Num, Sys_Emp_Num) VALUES (?, ?)"),
                       {mappingKey, employee});
    return LineSaved::Saved;
}

} // namespace zv::masters
