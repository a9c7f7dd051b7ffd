#pragma once
// Header only: the data forms as the tests of this folder use them.
#include "activity/ActivityForms.h"
#include "core/FormRegistry.h"
#include "masters/MasterForms.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include "FormDescriptions.h"
#include "core/frmCheckPswd.h"
#include "support/FormActions.h"
#include "support/Modal.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <memory>

// The production database with the small organisation, and every data form
// registered, made with the test's answers.
class RegisteredDataForms : public ProductionDbTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        zv::forms::clearRegistry();
        zv::masters::registerForms(answers.forms());
        zv::activity::registerForms(answers.forms());
    }
    void TearDown() override {
        zv::forms::clearRegistry();
        ProductionDbTest::TearDown();
    }
};

// One edit of a form's description, with the form's name.
using EditCase = OfForm<Edit>;
inline std::vector<EditCase> editCases() { return casesOf(&FormDescription::edits); }

// The data forms, opened on an edit as a user opens it.
class EditForms : public RegisteredDataForms {
protected:
    // The form shown with the case's edit open.
    std::unique_ptr<QDialog> openEdit(const EditCase &c) {
        if (c.company) {
            insert("INSERT INTO Cmpny_Mast (Sys_Cmpny_Num, Cmpny_Name, City) VALUES (1, 'Acme', 'Pune')");
            other.execute("UPDATE Cmpny_Mast SET Sys_Lock_Num = Sys_Cmpny_Num");
        }
        answers.filter = [c](const QString &) { return c.chosen; };
        QPointer<QDialog> created = zv::forms::createForm(c.form);
        EXPECT_TRUE(created);
        std::unique_ptr<QDialog> form(created.data());
        if (!form)
            return form;
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*form);
        if (!c.chosen.isEmpty())
            key(*form, Qt::Key_F8);
        openAgain(*form, c);
        return form;
    }
    // The case's keys into its edit on the form already shown.
    static void openAgain(QDialog &form, const EditCase &c) {
        if (c.password)
            answerAdminPassword();
        for (Qt::Key k : c.keys)
            key(form, k);
    }
    // The administrator's password, asked before the employee's Modify.
    static void answerAdminPassword() {
        onModal<frmCheckPswd>([](frmCheckPswd *prompt) {
            QTest::keyClicks(prompt->txtPassword, QStringLiteral("admin"));
            QTest::keyClick(prompt->txtPassword, Qt::Key_Return);
        });
    }
};

// A box that takes free text: letters, digits and blanks are typed into it as
// they are (not a date, a number, a code or a password).
inline bool takesFreeText(QLineEdit *box) {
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
