// A record's text longer than its box reads from its start in every data
// form, whichever way the form puts it there: the record shown anew after a
// save, shown again as an edit is given up, and chosen in the filter. In the
// view state the boxes take no keys, so nothing else would bring the first
// words, which say which record this is, into view.
#include "framework/DataForm.h"
#include "support/ShownText.h"
#include "DataForms.h"
#include <QLineEdit>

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

class TextFromStart : public EditForms, public ::testing::WithParamInterface<QString> {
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
    // The forms whose boxes take a text longer than they show on any screen
    // (a larger font adds the name masters).
    static const QStringList longerThanShown{zv::forms::names::frmCompanySetup, zv::forms::names::FrmEmp,
                                             zv::forms::names::frmActvtyMast};
    if (longerThanShown.contains(d->name))
        EXPECT_GT(tooLong, 0) << "no box took a text longer than it shows";
}

INSTANTIATE_TEST_SUITE_P(DataForms, TextFromStart, ::testing::ValuesIn(savingForms()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });
