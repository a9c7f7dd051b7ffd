// A key, click or double-click that stands for a header button acts only
// where the form's toolbars offer that button: anywhere else the form stays
// exactly as it was, and nothing is asked or told.
#include "DataForms.h"
#include "framework/DataForm.h"
#include "support/FormActions.h"
#include "support/FormState.h"
#include <QAbstractItemView>
#include <QPointer>
#include <functional>
#include <memory>
#include <set>

namespace {

// The filter's answer that the cases pass with Select (F8): its first field, 5, is the activity
// that SetUp gives a line and that kRemarksAgain updates.
const QStringList kActivity{"5", "", "", ""};

struct OfferedCase {
    const char *label;
    QString form;
    QStringList chosen;                          // the filter's answer; when given, Select (F8) first
    std::function<void(QDialog &)> reach;        // into the state the case is about
    std::function<void(QDialog &)> act;          // the key or click
    bool offered;                                // whether the button stands offered there
    std::function<bool(QDialog &)> acted = {};   // offered: what the act did
};
// Lets gtest print a failing parameter by its label alone.
void PrintTo(const OfferedCase &c, std::ostream *os) { *os << c.label; }

// Gives the named box focus before typing, so the keys go to it and not to whatever had focus.
void typeInto(QDialog &form, const char *box, const QString &text) {
    auto *b = form.findChild<QLineEdit *>(QLatin1String(box));
    ASSERT_NE(b, nullptr);
    b->setFocus();
    QTest::keyClicks(b, text);
}

void keys(QDialog &form, std::initializer_list<Qt::Key> ks) {
    for (Qt::Key k : ks)
        key(form, k);
}

void altF2(QDialog &form) { key(form, Qt::Key_F2, Qt::AltModifier); }

// Return is sent to the dgdAM grid itself rather than to the form, so it reaches the lines and not
// the header.
void returnOnTheLines(QDialog &form) {
    auto *grid = form.findChild<QAbstractItemView *>(QStringLiteral("dgdAM"));
    ASSERT_NE(grid, nullptr);
    QTest::keyClick(grid, Qt::Key_Return);
}

// Run through the second connection after the case reaches its state, so only a form that reads
// the row again shows the new remark.
const char *const kRemarksAgain = "UPDATE Actvty_Mast SET Remk = 'Again' WHERE Sys_Actvty_Num = 5";

bool remarksReadAgain(QDialog &form) {
    return form.findChild<QLineEdit *>(QStringLiteral("txtRemarks"))->text() == QLatin1String("Again");
}

// Each case pairs a state with an act: the five AltF2 cases with false expect the form unchanged,
// while AltF2InView and LineViewInView expect their acted check to hold.
const OfferedCase kCases[] = {
    {"AltF2InModify", "frmActvtyMast", kActivity,
     [](QDialog &f) {
         key(f, Qt::Key_F3);
         typeInto(f, "txtActDesc", "Q");
     },
     altF2, false},
    {"AltF2InAdd", "frmActvtyMast", {},
     [](QDialog &f) {
         key(f, Qt::Key_F2);
         typeInto(f, "txtActDesc", "New");
     },
     altF2, false},
    {"AltF2InLineEntry", "frmActvtyMast", kActivity, [](QDialog &f) { key(f, Qt::Key_F5); }, altF2, false},
    {"AltF2InLineView", "frmActvtyMast", kActivity, returnOnTheLines, altF2, false},
    {"AltF2WithNothingShown", "frmActvtyMast", {}, [](QDialog &) {}, altF2, false},
    {"AltF2InView", "frmActvtyMast", kActivity, [](QDialog &) {}, altF2, true, remarksReadAgain},
    {"LineViewInModify", "frmActvtyMast", kActivity, [](QDialog &f) { keys(f, {Qt::Key_F3}); }, returnOnTheLines,
     false},
    {"LineViewInView", "frmActvtyMast", kActivity, [](QDialog &) {}, returnOnTheLines, true,
     [](QDialog &f) {
         // The act counts as done only if the form is a header-detail form whose detail mode is
         // now View.
         auto *form = qobject_cast<zv::fw::HeaderDetailForm *>(&f);
         return form && form->detailMode() == zv::fw::DetailMode::View;
     }},
};

class OfferedKeys : public RegisteredDataForms, public ::testing::WithParamInterface<OfferedCase> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RegisteredDataForms::SetUp());
        // Gives activity 5 a detail line, so the cases that enter or view the lines have a row to
        // work on.
        insert("INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Dept_Num, Sys_Emp_Num, Start_Date, End_Date, "
               "Sys_Const_Num, Assign_By) VALUES (5, 1, 7, '2026-11-09', '2026-11-30', 14, 0)");
    }
};

TEST_P(OfferedKeys, ActOnlyWhereTheirButtonIsOffered) {
    const OfferedCase &c = GetParam();
    // The lambda copies the case and answers every filter with its chosen list; when that list is
    // empty, F8 is never pressed.
    answers.filter = [c](const QString &) { return c.chosen; };
    std::unique_ptr<QDialog> form(zv::forms::createForm(c.form));
    ASSERT_TRUE(form);
    // Without this, closing the form would delete it and the unique_ptr would delete it again.
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showForm(*form);
    if (!c.chosen.isEmpty())
        key(*form, Qt::Key_F8);
    c.reach(*form);
    // Prompts raised while reaching the state are dropped, so the check below sees only what the
    // act asked or told.
    messages.clear();
    other.execute(QString::fromLatin1(kRemarksAgain));
    // The snapshot is taken after the remark changed in the table but before the act, so a form
    // that did not read again still matches it.
    const QStringList before = formShows(*form, true);

    c.act(*form);

    EXPECT_TRUE(messages.prompts().isEmpty()) << messages.prompts().join(" / ").toStdString();
    if (c.offered)
        EXPECT_TRUE(c.acted(*form)) << whatChanged(before, formShows(*form, true));
    else
        EXPECT_EQ(formShows(*form, true), before) << whatChanged(before, formShows(*form, true));
}

// Labels name the test instances, so each must be unique and a valid gtest name.
INSTANTIATE_TEST_SUITE_P(DataForms, OfferedKeys, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<OfferedCase> &info) { return std::string(info.param.label); });

// The form's own mode routines, reached as a step reaches them.
struct Modes : zv::fw::DataForm {
    // Naming the routine through Modes and calling it by member pointer lets it run on any
    // DataForm; the cast picks the overload with or without toolbars.
    static void set(zv::fw::DataForm &form, Mode mode, std::optional<Bars> bars) {
        if (bars)
            (form.*(static_cast<void (DataForm::*)(Mode, Bars)>(&Modes::setMode)))(mode, *bars);
        else
            (form.*(static_cast<void (DataForm::*)(Mode)>(&Modes::setMode)))(mode);
    }
    static void show(zv::fw::DataForm &form, Bars bars) { (void)(form.*(&Modes::showBars))(bars); }
};

// Whatever a step asks for, the toolbars show Ok and Cancel exactly while the
// mode does, and Exit only while they do not: on every data form, for every
// mode with every set of toolbars, named with the mode or on its own.
TEST_F(RegisteredDataForms, ModeAndToolbarsNeverDisagree) {
    using zv::fw::Bars;
    using zv::fw::Mode;
    const Mode modes[] = {Mode::None, Mode::Select, Mode::Add, Mode::Modify};
    const Bars sets[] = {Bars::Empty, Bars::Shown, Bars::Add, Bars::Modify, Bars::Lines, Bars::Lock};
    std::set<QString> seen;
    for (const QString &name : zv::forms::registeredForms()) {
        std::unique_ptr<QDialog> made(zv::forms::createForm(name));
        auto *form = qobject_cast<zv::fw::DataForm *>(made.get());
        if (!form)
            continue;
        seen.insert(name);
        // Ok must show and Exit must be disabled exactly while entryOpen holds, and the bars'
        // entry state must agree with it; failures name the form, the step, and the mode and bars
        // as numbers.
        const auto agree = [&](const char *step, Mode m, Bars b) {
            const bool entry = form->entryOpen();
            EXPECT_EQ(zv::fw::entryBars(form->bars()), entry) << name.toStdString() << " " << step << " " << int(m)
                                                             << "/" << int(b);
            EXPECT_EQ(form->footerButton(QStringLiteral("Ok"))->isVisible(), entry)
                << name.toStdString() << " " << step << " " << int(m) << "/" << int(b);
            EXPECT_EQ(zv::fw::isButtonEnabled(form->headerButton(QStringLiteral("Exit"))), !entry)
                << name.toStdString() << " " << step << " " << int(m) << "/" << int(b);
        };
        // 4 modes from, 4 modes to and 6 toolbar sets give 96 runs per form, each starting from
        // `from` with no toolbars named.
        for (Mode from : modes)
            for (Mode to : modes)
                for (Bars b : sets) {
                    Modes::set(*form, from, std::nullopt);
                    Modes::set(*form, to, b);
                    agree("setMode", to, b);
                    Modes::show(*form, b);
                    agree("showBars", to, b);
                    Modes::set(*form, from, std::nullopt);
                    agree("setMode back", from, b);
                }
        // Leaves the form in None before unique_ptr destroys it.
        Modes::set(*form, Mode::None, std::nullopt);
    }
    std::set<QString> described;
    for (const FormDescription &d : formDescriptions())
        if (!d.save.isEmpty())
            described.insert(d.name);
    // A form that is a DataForm but has no save description, or a description with a save but no
    // registered DataForm, makes these sets differ.
    EXPECT_EQ(seen, described);
}

} // namespace
