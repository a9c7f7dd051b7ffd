#pragma once
// Header only: it uses the program's modCommon and message service, which
// the test executables that include it link, not zv_test_support.
#include "core/modCommon.h"
#include "platform/db/Connection.h"
#include "platform/report/FrmReportViewer.h"
#include "platform/ui/MessageService.h"
#include "support/ProgramFolder.h"
#include "support/TestServices.h"
#include <QString>
#include <QVariant>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <ostream>

// Readable Qt strings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// A fresh program folder whose production database is the main connection,
// the administrator logged in, scripted message boxes, and a second
// connection, other, that writes the test's rows and plays another user or
// another program of the system on the same database. Forms made with
// answers.forms() ask the test for the general filter, the employee
// selection and the day view.
//
// A fixture that adds to SetUp calls ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp())
// first; one that adds to TearDown calls ProductionDbTest::TearDown() last.
class ProductionDbTest : public ::testing::Test {
public:
    void SetUp() override {
        modCommon::ResetState();
        folder = std::make_unique<ProgramFolder>();
        modCommon::setAppPath(folder->path());
        zv::report::setProgramFolder(folder->path());
        modCommon::gDBPath = folder->productionDb();
        modCommon::OpenDatabase();
        ASSERT_TRUE(modCommon::MainConnectionIsOpen());
        modCommon::gIsAdmin = true;
        other.open(folder->productionDb());
    }
    void TearDown() override {
        other.close();
        modCommon::ResetState();
        modCommon::setAppPath(QString());
        zv::report::setProgramFolder(QString());
        folder.reset();
    }

    qint64 insert(const QString &sql, const QVariantList &values = {}) {
        other.execute(sql, values);
        return other.lastInsertId();
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) { return other.scalar(sql, values); }
    // Every value of every row of a table, on one line.
    QString rowsOfTable(const QString &table) {
        QString all;
        const auto rs = other.query(QStringLiteral("SELECT * FROM ") + table);
        for (int r = 0; r < rs.recordCount(); ++r)
            for (int c = 0; c < rs.fieldCount(); ++c)
                all += rs.valueAt(r, c).toString() + QLatin1Char('|');
        return all + QLatin1Char('\n');
    }
    // The same of the tables, to show that nothing was written.
    QString rowsOf(std::initializer_list<const char *> tables) {
        QString all;
        for (const char *table : tables)
            all += rowsOfTable(QLatin1String(table));
        return all;
    }
    // The same of every table the file holds: nothing was written anywhere.
    QString everyRow() {
        QString all;
        const auto tables =
            other.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
        for (int t = 0; t < tables.recordCount(); ++t) {
            const QString table = tables.valueAt(t, 0).toString();
            all += table + QLatin1Char(':') + rowsOfTable(QLatin1Char('"') + table + QLatin1Char('"'));
        }
        return all;
    }

    std::unique_ptr<ProgramFolder> folder;
    zv::ui::ScriptedMessageService messages;
    // The windows of the layers above, answered by the test: forms under test
    // are made with answers.forms().
    TestServices answers;
    zv::db::Connection other;
};
