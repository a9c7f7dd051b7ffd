// Every list box of every form keeps the width its design gives it, however
// long its entries: with employees, departments and designations whose names
// are as long as the program takes (40 characters), each form shows every
// list box as wide as with short names, at the same window size, and its body
// scrolls sideways no further. A box that followed its entries would push
// the form's other fields, and its own text, out of the window. Each view a
// user meets is looked at: the form opened, each edit of its description
// opened, and that edit given up. CMakeLists.txt runs this on the small
// screens too, where a form's body scrolls: there a box that followed the
// relationship form's names (83 characters an entry) made its body scroll
// sideways, and cut off the manager at the right after an Add given up.
#include "framework/DataForm.h"
#include "support/EveryForm.h"
#include "DataForms.h"
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QMap>
#include <QScrollBar>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace {

// Names as long as the program takes (40 characters) and of wide letters,
// first in a list sorted by name.
const QString kLongName = QStringLiteral("AMWAMBA MWANGI WAWERU MWENDWA WAMWANGI M");
const QString kLongDepartment = QStringLiteral("MWANGAZA WAREHOUSE MANAGEMENT & WORKSHOP");
const QString kLongDesignation = QStringLiteral("SENIOR WAREHOUSE MANAGER, MWANZA MOMBASA");

bool isLong(const QString &entry) {
    return entry.contains(kLongName.left(20)) || entry.contains(kLongDepartment) || entry.contains(kLongDesignation);
}

// What a view of a form shows of its list boxes, and where the form stands.
struct Shown {
    QMap<QString, int> widths;   // each list box shown, by object name
    QSize window;
    int sideways = 0;            // how far the body scrolls sideways
    QStringList longEntries;     // the boxes that list a long name
};

bool operator==(const Shown &a, const Shown &b) {
    return a.widths == b.widths && a.window == b.window && a.sideways == b.sideways;
}

void PrintTo(const Shown &s, std::ostream *os) {
    QStringList widths;
    for (auto it = s.widths.cbegin(); it != s.widths.cend(); ++it)
        widths << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
    *os << QStringLiteral("window %1x%2, sideways %3, lists %4")
               .arg(s.window.width())
               .arg(s.window.height())
               .arg(s.sideways)
               .arg(widths.join(QStringLiteral(", ")))
               .toStdString();
}

Shown shown(QDialog &form) {
    // Laid out as the event loop lays it out before the user looks.
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    Shown s;
    s.window = form.size();
    if (auto *body = form.findChild<QAbstractScrollArea *>(QStringLiteral("zvBodyScroll")))
        s.sideways = body->horizontalScrollBar()->maximum();
    for (QComboBox *list : form.findChildren<QComboBox *>()) {
        if (!list->isVisible())
            continue;
        s.widths[list->objectName()] = list->width();
        for (int i = 0; i < list->count(); ++i)
            if (isLong(list->itemText(i))) {
                s.longEntries << list->objectName();
                break;
            }
    }
    return s;
}

// One view of a form a user meets: the form opened, or one of its edits
// opened or given up.
struct View {
    QString label;
    std::optional<EditCase> edit;
    bool givenUp = false;
};

std::vector<View> viewsOf(const QString &form) {
    std::vector<View> views{{QStringLiteral("Opened"), std::nullopt}};
    for (const EditCase &e : editCases())
        if (e.form == form) {
            views.push_back({QString::fromLatin1(e.label), e});
            views.push_back({QString::fromLatin1(e.label) + QStringLiteral("GivenUp"), e, true});
        }
    return views;
}

std::vector<QString> everyForm() {
    std::vector<QString> names;
    for (const FormDescription &d : formDescriptions())
        names.push_back(d.name);
    return names;
}

class ListWidth : public EditForms, public ::testing::WithParamInterface<QString> {
protected:
    std::string said(QDialog &form) {
        QString status;
        if (auto *f = qobject_cast<zv::fw::FormBase *>(&form))
            status = f->lblStatus->text();
        return (messages.prompts().join(" / ") + " " + status).toStdString();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(EditForms::SetUp());
        registerEveryForm(answers.forms());
        // A line of the seeded activity, for its change to show.
        insert("INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Dept_Num, Sys_Emp_Num, Start_Date, End_Date, "
               "Sys_Const_Num, Assign_By) VALUES (5, 1, 7, '2026-11-09', '2026-11-30', 14, 0)");
    }

    // Each view of the form, made afresh, as it shows.
    std::vector<Shown> showEach(const std::vector<View> &views) {
        std::vector<Shown> all;
        for (const View &v : views) {
            SCOPED_TRACE(v.label.toStdString());
            std::unique_ptr<QDialog> form;
            // Every view on the same rows: an edit that needs the company's
            // row writes it afresh, and an Add of the company needs none.
            other.execute("DELETE FROM Cmpny_Mast");
            if (v.edit) {
                form = openEdit(*v.edit);
            } else {
                answers.filter = [chosen = filterAnswer(GetParam())](const QString &) { return chosen; };
                form.reset(zv::forms::createForm(GetParam()));
                if (form) {
                    form->setAttribute(Qt::WA_DeleteOnClose, false);
                    showForm(*form);
                    if (!filterAnswer(GetParam()).isEmpty())
                        key(*form, Qt::Key_F8);
                }
            }
            if (!form || !form->isVisible()) {
                ADD_FAILURE() << "the form did not open";
                all.emplace_back();
                continue;
            }
            if (v.givenUp) {
                auto *data = qobject_cast<zv::fw::DataForm *>(form.get());
                EXPECT_TRUE(data && data->isEditing()) << "no edit open: " << said(*form);
                key(*form, Qt::Key_F10);
                EXPECT_TRUE(data && !data->isEditing()) << "the edit stayed open: " << said(*form);
            }
            all.push_back(shown(*form));
            // An edit left open would keep its row locked for the next view.
            if (auto *data = qobject_cast<zv::fw::DataForm *>(form.get()); data && data->isEditing())
                key(*form, Qt::Key_F10);
        }
        return all;
    }
};

} // namespace

TEST_P(ListWidth, EveryListBoxKeepsItsDesignedWidthWhateverItsEntriesHold) {
    const std::vector<View> views = viewsOf(GetParam());
    const std::vector<Shown> designed = showEach(views);

    // Entries far longer than the boxes: in every list of employees,
    // departments and designations, none of them in a grid.
    other.execute("INSERT INTO Dept_Mast (Sys_Dept_Num, Dept_Desc) VALUES (20, ?)", {kLongDepartment});
    other.execute("INSERT INTO Desg_Mast (Sys_Desg_Num, Desg_Name) VALUES (20, ?)", {kLongDesignation});
    for (int i = 0; i < 3; ++i)
        other.execute("INSERT INTO Emp_Mast (Sys_Emp_Num, Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num, "
                      "Emp_Shrt_Name) VALUES (?, ?, ?, 20, 1, ?)",
                      {20 + i, QStringLiteral("E02%1").arg(i), kLongName.left(39) + QString::number(i),
                       QStringLiteral("LONG%1").arg(i)});
    const std::vector<Shown> longer = showEach(views);

    ASSERT_EQ(longer.size(), designed.size());
    QStringList listed;
    for (std::size_t i = 0; i < views.size(); ++i) {
        SCOPED_TRACE(views[i].label.toStdString());
        EXPECT_EQ(longer[i], designed[i]);
        listed << longer[i].longEntries;
    }
    EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(" / ").toStdString();
    // The forms that list employees, departments or designations listed the
    // long ones: the relationship form's lists, 83 characters an entry, wider
    // than the boxes wherever the screen does not make them wider still.
    static const QStringList withNamesListed{zv::forms::names::FrmEmp, zv::forms::names::frmEmpMngrAssgn,
                                             zv::forms::names::frmActvtyMast};
    if (withNamesListed.contains(GetParam()))
        EXPECT_FALSE(listed.isEmpty()) << "no list held a long name";
}

INSTANTIATE_TEST_SUITE_P(EveryForm, ListWidth, ::testing::ValuesIn(everyForm()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });
