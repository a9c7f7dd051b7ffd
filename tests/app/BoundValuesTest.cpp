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
#include <QSet>
#include <algorithm>

namespace {

// Names and an activity's description and remarks refuse the quote (and the
// bar) at Ok whichever way they came in, since they end up in list texts:
// theirs holds the other characters. Every other free-text box takes a quote
// from a paste or from the row it shows.
const QSet<QString> kQuoteRefusedAtOk = {QStringLiteral("txtDeptName"), QStringLiteral("txtDesgName"),
                                         QStringLiteral("txtActDesc"), QStringLiteral("txtRemarks")};

// The edit keys that change what the add keys made.
QStringList modifyKeys(const QStringList &addKeys) {
    QStringList keys;
    for (const QString &k : addKeys)
        keys << (k == QLatin1String("DetailAdd") ? QStringLiteral("DetailModify") : QStringLiteral("Modify"));
    return keys;
}

// A box that takes free text: letters, digits and blanks are typed into it as
// they are (not a date, a number, a code or a password).
bool takesFreeText(QLineEdit *box) {
    if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || box->echoMode() != QLineEdit::Normal ||
        qobject_cast<QComboBox *>(box->parentWidget()))
        return false;
    const QString before = box->text();
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, QStringLiteral("a 1"));
    const bool free = box->text() == before + QStringLiteral("a 1");
    box->setText(before);
    return free;
}

} // namespace

class BoundValues : public RegisteredDataForms {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RegisteredDataForms::SetUp());
        // The holiday master opens on a list chosen in the general filter: the organisation's.
        answers.filter = [](const QString &screen) {
            return screen == QLatin1String("HOLDAY") ? QStringList{QStringLiteral("4"), QStringLiteral("2026")}
                                                     : QStringList{QString(), QString()};
        };
    }

    // The employee's Modify asks for the administrator's password first.
    static void answerAdminPassword() {
        onModal<frmCheckPswd>([](frmCheckPswd *prompt) {
            QTest::keyClicks(prompt->txtPassword, QStringLiteral("admin"));
            QTest::keyClick(prompt->txtPassword, Qt::Key_Return);
        });
    }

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
    // Ok. Returns how many boxes it filled.
    int saveHostileText(const QString &name, QDialog &form, const QStringList &keys, const Fill &fill,
                        const QString &tag) {
        auto *base = qobject_cast<zv::fw::FormBase *>(&form);
        for (const QString &k : keys) {
            QAction *a = base->headerButton(k);
            if (!a || !a->isVisible() || !a->isEnabled()) {
                ADD_FAILURE() << k.toStdString() << " is not offered; shown: "
                              << messages.prompts().join(QStringLiteral(" | ")).toStdString() << "; "
                              << base->lblStatus->text().toStdString();
                return 0;
            }
            if (name == QLatin1String("FrmEmp") && k == QLatin1String("Modify"))
                answerAdminPassword();
            click(base->tbHeader, a);
            if (fill)
                fill(form);
        }
        QList<QPair<QLineEdit *, QString>> typed;
        for (QLineEdit *box : form.findChildren<QLineEdit *>()) {
            if (!takesFreeText(box))
                continue;
            const bool quote = !kQuoteRefusedAtOk.contains(box->objectName());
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
        return int(typed.size());
    }
};

TEST_F(BoundValues, EveryFreeTextBoxStoresQuotesSemicolonsAndDashesAsTheyStand) {
    int forms = 0;
    int withText = 0;
    int changed = 0;
    for (const QString &name : zv::forms::registeredForms()) {
        QPointer<QDialog> form = zv::forms::createForm(name);
        if (!qobject_cast<zv::fw::DataForm *>(form.data())) {
            delete form.data();
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(saves().count(name)) << "no save for the form";
        const Save &save = saves().at(name);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*form);
        const QString tag = QString::number(++forms);
        const int boxes = saveHostileText(name, *form, save.keys, save.fill, QStringLiteral("A") + tag);
        if (boxes > 0)
            ++withText;
        // A form whose lines are never changed (the holiday list) shows no key to change them.
        const QStringList change = modifyKeys(save.keys);
        const auto *base = qobject_cast<zv::fw::FormBase *>(form.data());
        if (boxes > 0 && std::all_of(change.begin(), change.end(), [&](const QString &k) {
                return base->headerButton(k) && base->headerButton(k)->isVisible();
            })) {
            ++changed;
            EXPECT_EQ(saveHostileText(name, *form, change, {}, QStringLiteral("M") + tag), boxes);
        }
        if (form) {
            form->done(QDialog::Rejected);
            delete form.data();
        }
    }
    EXPECT_EQ(withText, 6);
    EXPECT_EQ(changed, 5);
}
