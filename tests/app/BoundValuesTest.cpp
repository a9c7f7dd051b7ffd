// Text that would end an SQL string or statement (a quote, a double quote, a
// semicolon, a comment's dashes) in every free-text box of every data form, in
// a new record and in a change of one: the save stores it as it stands in the
// box, and no box is shown. The text is put in whole, as a paste or the row a
// form shows brings it: the key filters drop a typed quote, and most of them
// the other three as well, but what reaches the save comes in by those ways too.
#include "core/frmCheckPswd.h"
#include "framework/DataForm.h"
#include "framework/FormBase.h"
#include "support/FormActions.h"
#include "support/Modal.h"
#include "DataForms.h"
#include <QLineEdit>
#include <QPointer>
#include <algorithm>

namespace {

// The boxes the description says take free text, by name, and whether Ok
// refuses a quote in the box (a name, an activity's description and remarks:
// they end up in list texts, so theirs holds the other characters).
QStringList describedBoxes(const FormDescription &form) {
    QStringList boxes;
    for (const TextBox &b : form.textBoxes)
        boxes << b.name;
    boxes.sort();
    return boxes;
}

bool quoteRefused(const FormDescription &form, const QString &box) {
    return std::any_of(form.textBoxes.begin(), form.textBoxes.end(),
                       [&](const TextBox &b) { return b.name == box && b.quote == Quote::Refused; });
}

} // namespace

class BoundValues : public EditForms {
protected:
    // Where text is stored: each table and column holding exactly it.
    QStringList storedAt(const QString &text) {
        QStringList at;
        const auto tables = other.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"));
        for (int t = 0; t < tables.recordCount(); ++t) {
            const QString table = tables.valueAt(t, 0).toString();
            const auto columns = other.query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
            for (int c = 0; c < columns.recordCount(); ++c) {
                const QString column = columns.valueAt(c, 0).toString();
                const QString sql = QStringLiteral("SELECT count(*) FROM \"%1\" WHERE \"%2\" = ?").arg(table, column);
                if (other.scalar(sql, {text}).toInt() > 0)
                    at << table + QLatin1Char('.') + column;
            }
        }
        return at;
    }

    // One edit of the form: the keys, the hostile text in every free-text box,
    // Ok. Returns the boxes it filled, by name.
    QStringList saveHostileText(const FormDescription &described, QDialog &form, const QStringList &keys,
                                const Fill &fill, const QString &tag) {
        auto *base = qobject_cast<zv::fw::FormBase *>(&form);
        for (const QString &k : keys) {
            QAction *a = base->headerButton(k);
            if (!a || !a->isVisible() || !a->isEnabled()) {
                ADD_FAILURE() << k.toStdString() << " is not offered; shown: "
                              << messages.prompts().join(QStringLiteral(" | ")).toStdString() << "; "
                              << base->lblStatus->text().toStdString();
                return {};
            }
            if (k == described.passwordKey)
                answerAdminPassword();
            click(base->tbHeader, a);
            if (fill)
                fill(form);
        }
        QList<QPair<QLineEdit *, QString>> typed;
        for (QLineEdit *box : form.findChildren<QLineEdit *>()) {
            if (!takesFreeText(box))
                continue;
            const bool quote = !quoteRefused(described, box->objectName());
            const QString text = (quote ? QStringLiteral("O'Ne \"") : QStringLiteral("Ne \"")) + tag +
                                 QLatin1Char('-') + QString::number(typed.size()) + QStringLiteral("\"; --x");
            box->setText(text);
            EXPECT_EQ(box->text(), text) << box->objectName().toStdString() << " is too short for the test's text";
            typed << qMakePair(box, text);
        }
        messages.clear();
        click(base->tbFooter, base->footerButton(QStringLiteral("Ok")));
        EXPECT_EQ(messages.prompts(), QStringList());
        for (const auto &[box, text] : typed)
            EXPECT_FALSE(storedAt(text).isEmpty()) << box->objectName().toStdString() << " did not store "
                                                   << text.toStdString() << "; the form shows " << base->lblStatus->text().toStdString();
        QStringList filled;
        for (const auto &[box, text] : typed)
            filled << box->objectName();
        filled.sort();
        return filled;
    }
};

// The boxes found taking free text are the description's, in the save's edit
// and in the change's, where the form offers one.
TEST_F(BoundValues, EveryFreeTextBoxStoresQuotesSemicolonsAndDashesAsTheyStand) {
    int forms = 0;
    for (const QString &name : zv::forms::registeredForms()) {
        QPointer<QDialog> form = zv::forms::createForm(name);
        if (!qobject_cast<zv::fw::DataForm *>(form.data())) {
            delete form.data();
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        const FormDescription *described = describedForm(name);
        ASSERT_TRUE(described && !described->save.isEmpty()) << "no save for the form";
        // A form that opens on a row chosen in the general filter (the holiday
        // master) gets the one its description chooses.
        answers.filter = [answer = filterAnswer(name)](const QString &) { return answer; };
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*form);
        const QString tag = QString::number(++forms);
        const QStringList boxes = describedBoxes(*described);
        EXPECT_EQ(saveHostileText(*described, *form, described->save, described->fill, QStringLiteral("A") + tag),
                  boxes);
        if (!boxes.isEmpty() && !described->change.isEmpty())
            EXPECT_EQ(saveHostileText(*described, *form, described->change, {}, QStringLiteral("M") + tag), boxes);
        if (form) {
            form->done(QDialog::Rejected);
            delete form.data();
        }
    }
}
