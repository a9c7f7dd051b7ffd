// A record's text longer than its box reads from its start in every data
// form, whichever way the form puts it there: the record shown anew after a
// save, shown again as an edit is given up, and chosen in the filter. In the
// view state the boxes take no keys, so nothing else would bring the first
// words, which say which record this is, into view. And in an edit, a box
// the user has not typed in reads from its start once the focus is
// elsewhere, wherever the focus has been: after an edit given up and opened
// again, and after a Tab through it.
#include "framework/DataForm.h"
#include "support/ShownText.h"
#include "DataForms.h"
#include <QLineEdit>
#include <ostream>
#include <vector>

namespace {

// The boxes of the form that show anything but the start of their text.
QStringList notFromStart(QDialog &form) {
    QStringList boxes;
    for (QLineEdit *box : form.findChildren<QLineEdit *>())
        if (box->isVisible())
            if (const int first = firstShownCharacter(box); first != 0)
                boxes << QStringLiteral("%1 from \"%2\"").arg(box->objectName(), box->text().mid(first, 20));
    return boxes;
}

std::vector<QString> savingForms() {
    std::vector<QString> names;
    for (const FormDescription &d : formDescriptions())
        if (!d.save.isEmpty())
            names.push_back(d.name);
    return names;
}

// The forms whose boxes take a text longer than they show on any screen
// (a larger font adds the name masters).
const QStringList kLongerThanShown{zv::forms::names::frmCompanySetup, zv::forms::names::FrmEmp,
                                   zv::forms::names::frmActvtyMast};

class LongTexts : public EditForms {
protected:
    // The header keys, each followed by fill, then a text longer than its
    // box typed into every free-text box. Returns how many were too long.
    int openWithLongTexts(zv::fw::FormBase &form, const FormDescription &d, const QStringList &keys,
                          const Fill &fill, const QString &tag) {
        for (const QString &k : keys) {
            QAction *a = form.headerButton(k);
            if (!a || !a->isVisible() || !a->isEnabled()) {
                ADD_FAILURE() << k.toStdString() << " is not offered: " << said(form);
                return 0;
            }
            if (k == d.passwordKey)
                answerAdminPassword();
            click(form.tbHeader, a);
            if (fill)
                fill(form);
        }
        // What a change of the chosen record needs besides (the seeded row lacks it).
        for (const Edit &e : d.edits)
            if (&keys == &d.change && !e.chosen.isEmpty())
                for (const auto &[name, text] : e.valid)
                    setText(form, name, text);
        int tooLong = 0;
        for (QLineEdit *box : form.findChildren<QLineEdit *>()) {
            if (!takesFreeText(box))
                continue;
            box->selectAll();
            QTest::keyClicks(box, longerThanItsBox(box, tag + QLatin1Char(' ') + box->objectName()));
            tooLong += box->fontMetrics().horizontalAdvance(box->text()) > box->contentsRect().width();
        }
        return tooLong;
    }
    // The header keys, the administrator's password answered where asked.
    void pressKeys(zv::fw::FormBase &form, const FormDescription &d, const QStringList &keys) {
        for (const QString &k : keys) {
            QAction *a = form.headerButton(k);
            ASSERT_TRUE(a && a->isVisible() && a->isEnabled()) << k.toStdString() << " is not offered: " << said(form);
            if (k == d.passwordKey)
                answerAdminPassword();
            click(form.tbHeader, a);
        }
        QApplication::processEvents();
        // Back in the form once the password's window has gone.
        if (!QApplication::activeWindow())
            QApplication::setActiveWindow(&form);
    }
    // The form's record with texts longer than its boxes, typed and saved,
    // shown in the view state: a record chosen in the filter changed, else
    // one added.
    void showLongRecord(zv::fw::FormBase &form, const FormDescription &d, bool chosen) {
        if (chosen) {
            key(form, Qt::Key_F8);
        } else {
            openWithLongTexts(form, d, d.save, d.fill, QStringLiteral("Added"));
            ASSERT_NO_FATAL_FAILURE(press(form, QStringLiteral("Ok")));
        }
        openWithLongTexts(form, d, d.change, {}, QStringLiteral("Changed"));
        ASSERT_NO_FATAL_FAILURE(press(form, QStringLiteral("Ok")));
    }
    void press(zv::fw::FormBase &form, const QString &footerKey) {
        click(form.tbFooter, form.footerButton(footerKey));
        ASSERT_FALSE(qobject_cast<zv::fw::DataForm *>(&form)->isEditing()) << said(form);
    }
    std::string said(zv::fw::FormBase &form) {
        QStringList boxes;
        for (QLineEdit *box : form.findChildren<QLineEdit *>())
            boxes << box->objectName() + "=" + box->text();
        return (messages.prompts().join(" / ") + " " + form.lblStatus->text() + " " + boxes.join(", ")).toStdString();
    }
};

class TextFromStart : public LongTexts, public ::testing::WithParamInterface<QString> {};

} // namespace

TEST_P(TextFromStart, ARecordsLongTextReadsFromItsStart) {
    const FormDescription *d = describedForm(GetParam());
    ASSERT_NE(d, nullptr);
    const QStringList chosen = filterAnswer(d->name);
    answers.filter = [chosen](const QString &) { return chosen; };
    const std::unique_ptr<QDialog> made(zv::forms::createForm(d->name));
    auto *form = qobject_cast<zv::fw::FormBase *>(made.get());
    ASSERT_NE(form, nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showForm(*form);

    int tooLong = 0;
    const auto save = [&] {
        tooLong += openWithLongTexts(*form, *d, d->save, d->fill, QStringLiteral("Added"));
        ASSERT_NO_FATAL_FAILURE(press(*form, QStringLiteral("Ok")));
        EXPECT_EQ(notFromStart(*form), QStringList()) << "the record shown after its save";
    };
    // A form that chooses its record changes the one chosen, then shows it
    // anew; another changes the record it saved.
    if (chosen.isEmpty())
        ASSERT_NO_FATAL_FAILURE(save());
    else
        key(*form, Qt::Key_F8);
    if (!d->change.isEmpty() && !d->textBoxes.empty()) {
        tooLong += openWithLongTexts(*form, *d, d->change, {}, QStringLiteral("Changed"));
        ASSERT_NO_FATAL_FAILURE(press(*form, QStringLiteral("Ok")));
        EXPECT_EQ(notFromStart(*form), QStringList()) << "the record shown after its change";

        openWithLongTexts(*form, *d, d->change, {}, QStringLiteral("Given up"));
        ASSERT_NO_FATAL_FAILURE(press(*form, QStringLiteral("Cancel")));
        EXPECT_EQ(notFromStart(*form), QStringList()) << "the record shown as the edit was given up";
    }
    if (!chosen.isEmpty()) {
        key(*form, Qt::Key_F8);
        EXPECT_EQ(notFromStart(*form), QStringList()) << "the record chosen in the filter";
        ASSERT_NO_FATAL_FAILURE(save());
    }
    EXPECT_TRUE(messages.prompts().isEmpty()) << said(*form);
    if (kLongerThanShown.contains(d->name))
        EXPECT_GT(tooLong, 0) << "no box took a text longer than it shows";
}

INSTANTIATE_TEST_SUITE_P(DataForms, TextFromStart, ::testing::ValuesIn(savingForms()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

namespace {

// How the focus leaves a box of an edit that the user typed nothing in.
enum class Way {
    GivenUpAndOpenedAgain,   // the edit given up (F10) and opened again: the focus passed through the boxes
    TabbedThrough,           // Tab from box to box, typing nothing
};

// Where the record's long texts come from.
enum class Record {
    Saved,   // typed by the user and saved, then shown in the view state
    Shown,   // shown by a form opened afresh (and chosen in its filter): the program's alone
};

struct Leaving {
    QString form;
    Record record;
    Way way;
};

std::string leavingName(const Leaving &c) {
    return c.form.toStdString() + (c.record == Record::Saved ? "_Saved" : "_Shown") +
           (c.way == Way::GivenUpAndOpenedAgain ? "_GivenUpAndOpenedAgain" : "_TabbedThrough");
}

void PrintTo(const Leaving &c, std::ostream *os) { *os << leavingName(c); }

// Every data form whose edit changes a record with free-text boxes, each
// record, each way.
std::vector<Leaving> leavingCases() {
    std::vector<Leaving> cases;
    for (const FormDescription &d : formDescriptions())
        if (!d.change.isEmpty() && !d.textBoxes.empty())
            for (Record record : {Record::Saved, Record::Shown})
                for (Way way : {Way::GivenUpAndOpenedAgain, Way::TabbedThrough})
                    cases.push_back({d.name, record, way});
    return cases;
}

// A free-text box of the form's description, as the user sees it: shown,
// taking keys and not holding the focus, with a text longer than it shows.
bool longerAndLeft(QLineEdit *box) {
    return box && box->isVisible() && box->isEnabled() && !box->hasFocus() &&
           box->fontMetrics().horizontalAdvance(box->text()) > box->contentsRect().width();
}

class UntypedBoxes : public LongTexts, public ::testing::WithParamInterface<Leaving> {};

} // namespace

TEST_P(UntypedBoxes, ReadFromTheirStartOnceTheFocusHasLeft) {
    const Leaving &c = GetParam();
    const FormDescription *d = describedForm(c.form);
    ASSERT_NE(d, nullptr);
    const QStringList chosen = filterAnswer(d->name);
    answers.filter = [chosen](const QString &) { return chosen; };
    std::unique_ptr<QDialog> made(zv::forms::createForm(d->name));
    auto *form = qobject_cast<zv::fw::FormBase *>(made.get());
    ASSERT_NE(form, nullptr);
    form->setAttribute(Qt::WA_DeleteOnClose, false);
    showForm(*form);
    ASSERT_NO_FATAL_FAILURE(showLongRecord(*form, *d, !chosen.isEmpty()));
    if (c.record == Record::Shown) {
        made.reset(zv::forms::createForm(d->name));
        form = qobject_cast<zv::fw::FormBase *>(made.get());
        ASSERT_NE(form, nullptr);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*form);
        if (!chosen.isEmpty())
            key(*form, Qt::Key_F8);
    }
    auto *dataForm = qobject_cast<zv::fw::DataForm *>(form);
    ASSERT_NE(dataForm, nullptr);

    QStringList checked;   // the boxes with a text longer than they show, left untyped
    QStringList fromElsewhere;
    const auto check = [&](QLineEdit *box) {
        if (!longerAndLeft(box))
            return;
        checked << box->objectName();
        if (const int first = firstShownCharacter(box); first != 0)
            fromElsewhere << QStringLiteral("%1 from \"%2\"").arg(box->objectName(), box->text().mid(first, 20));
    };
    QList<QLineEdit *> boxes;
    for (const TextBox &t : d->textBoxes)
        boxes << child<QLineEdit>(*form, t.name.toLatin1().constData());
    ASSERT_NO_FATAL_FAILURE(pressKeys(*form, *d, d->change));
    ASSERT_TRUE(dataForm->isEditing()) << said(*form);
    // The record's texts as its edit reads them (trimmed: the view after a
    // save shows them as typed, trailing blanks and all).
    QStringList texts;
    for (QLineEdit *box : boxes)
        texts << (box ? box->text().trimmed() : QString());
    if (c.way == Way::GivenUpAndOpenedAgain) {
        key(*form, Qt::Key_F10);
        QApplication::processEvents();
        ASSERT_FALSE(dataForm->isEditing()) << said(*form);
        ASSERT_NO_FATAL_FAILURE(pressKeys(*form, *d, d->change));
        ASSERT_TRUE(dataForm->isEditing()) << said(*form);
        for (QLineEdit *box : boxes)
            check(box);
    } else {
        // Through every control of the edit, once round.
        QList<QWidget *> passed;
        for (int i = 0; i < 40; ++i) {
            QWidget *at = QApplication::focusWidget();
            ASSERT_TRUE(at && at->window() == form) << "the focus left the form: " << said(*form);
            if (passed.contains(at))
                break;
            passed << at;
            key(*form, Qt::Key_Tab);
            QApplication::processEvents();
            if (auto *box = qobject_cast<QLineEdit *>(at); boxes.contains(box))
                check(box);
        }
    }
    EXPECT_EQ(fromElsewhere, QStringList()) << "boxes left untyped, shown from elsewhere than their start";
    // Nothing typed: the record's texts as they were.
    QStringList after;
    for (QLineEdit *box : boxes)
        after << (box ? box->text().trimmed() : QString());
    EXPECT_EQ(after, texts);
    EXPECT_TRUE(messages.prompts().isEmpty()) << said(*form);
    if (kLongerThanShown.contains(d->name))
        EXPECT_FALSE(checked.isEmpty()) << "no box left untyped held a text longer than it shows";
}

INSTANTIATE_TEST_SUITE_P(DataForms, UntypedBoxes, ::testing::ValuesIn(leavingCases()),
                         [](const ::testing::TestParamInfo<Leaving> &info) { return leavingName(info.param); });
