/*
 * Shared base for the query window tests. Each test gets a fresh program folder, with the main
 * connection opened on its production database. The database is filled with departments,
 * designations, five employees, holiday years, one supervisor mapping, three activities and a
 * company row. A scripted message service records the boxes the windows ask to show. pressKey and
 * typeInto send synthetic key events.
 */
#pragma once
#include "core/modCommon.h"
#include "platform/db/Connection.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/VbKeys.h"
#include "support/Modal.h"
#include "support/ProgramFolder.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

// gtest uses this overload to print QString values in failed expectations as quoted text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// A fresh program folder whose production database is the main connection,
// with a small set of masters and activities.
class QueryFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is set before OpenDatabase, which opens the main connection on it.
        modCommon::gDBPath = folder.productionDb();
        modCommon::OpenDatabase();
        ASSERT_TRUE(modCommon::MainConnectionIsOpen());
        auto &c = modCommon::MainConnection();
        // The employees below refer to departments 1 to 3 and designations 1 to 2 by number.
        for (const char *d : {"Accounts", "Admin", "Sales"})
            c.execute(QStringLiteral("INSERT INTO Dept_Mast (Dept_Desc) VALUES (?)"), {QString::fromUtf8(d)});
        for (const char *d : {"Clerk", "Manager"})
            c.execute(QStringLiteral("INSERT INTO Desg_Mast (Desg_Name) VALUES (?)"), {QString::fromUtf8(d)});
        struct Emp {
            const char *num, *name, *login;
            int desg, dept;
        };
        // The names include a quote, an underscore, and a letter where that underscore stands, so
        // quoting and wildcard handling in filters and Find can be checked.
        const Emp emps[] = {{"E001", "Asha Rao", "asha", 1, 1},
                            {"E002", "O'Brien Kate", "kate", 2, 3},
                            {"E003", "Obi Nnamdi", "obi", 1, 2},
                            {"E004", "Ana_Lee", "ana", 1, 1},
                            {"E005", "AnaXLee", "anax", 1, 3}};
        for (const Emp &e : emps)
            c.execute(QStringLiteral("INSERT INTO Emp_Mast (Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num, "
                                     "Emp_Shrt_Name, Pswd) VALUES (?, ?, ?, ?, ?, 'x')"),
                      {QString::fromUtf8(e.num), QString::fromUtf8(e.name), e.desg, e.dept, QString::fromUtf8(e.login)});
        for (int y : {2004, 2005})
            c.execute(QStringLiteral("INSERT INTO Holday_List_Hdr (Fincl_Year) VALUES (?)"), {y});
        // A supervisor mapping header for employee 2 with one detail row for employee 1.
        c.execute(QStringLiteral("INSERT INTO Emp_Spvr_Mapg_Hdr (Sys_Emp_Num) VALUES (2)"));
        c.execute(QStringLiteral("INSERT INTO Emp_Spvr_Mapg_Det (Sys_Mapg_Num, Sys_Emp_Num) VALUES (1, 1)"));
        struct Act {
            const char *date, *desc, *remark;
        };
        // Two activities share a date and one has an empty remark; the sort and find tests rely on
        // both.
        const Act acts[] = {{"2004-03-05", "Pay tax", "quarterly"},
                            {"2004-04-01", "File returns", ""},
                            {"2004-03-05", "Audit", ""}};
        for (const Act &a : acts)
            c.execute(QStringLiteral("INSERT INTO Actvty_Mast (Entry_Date, Actvty_Desc, Remk) VALUES (?, ?, ?)"),
                      {QString::fromUtf8(a.date), QString::fromUtf8(a.desc), QString::fromUtf8(a.remark)});
        // The company row that the writer lock's update touches.
        c.execute(QStringLiteral("INSERT INTO Cmpny_Mast (Cmpny_Name, City, Cntry) VALUES ('Zorvane Ltd', 'Pune', 'India')"));
    }

    void TearDown() override {
        // Connections are released here, before the folder member is destroyed.
        modCommon::ReleaseConnections();
    }

    // Declared before messages, so it is built first and destroyed last.
    ProgramFolder folder;
    zv::ui::ScriptedMessageService messages;
};

// A key pressed on the focused widget of `w`, through the window's key preview.
inline void pressKey(QWidget *w, int qtKey, Qt::KeyboardModifiers mods = Qt::NoModifier,
                     const QString &text = QString()) {
    // A focused widget inside w gets the key, so F9 typed in a field reaches that field first;
    // otherwise w itself gets the key.
    QWidget *target = QApplication::focusWidget();
    if (!target || (target != w && !w->isAncestorOf(target)))
        target = w;
    // sendEvent delivers both events synchronously, as press then release, like a real keystroke.
    QKeyEvent press(QEvent::KeyPress, qtKey, mods, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, mods, text);
    QApplication::sendEvent(target, &release);
}

// Focuses the box, then sends only key presses carrying each character as text with key code 0; a
// handler that reads the text sees every character.
inline void typeInto(QWidget *box, const QString &text) {
    box->setFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}
