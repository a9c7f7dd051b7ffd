#pragma once
// Header only: the data forms as the tests of this folder use them.
#include "activity/ActivityForms.h"
#include "core/FormRegistry.h"
#include "masters/MasterForms.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <functional>
#include <map>

// How a user saves on each data form: the header keys of the edit, each
// followed by valid values in the boxes it opened, then Ok. The values reach
// the form's duplicate checks and its save. Every data form the registry
// knows has one.
using Fill = std::function<void(QDialog &)>;
struct Save {
    QStringList keys;
    Fill fill;
};

template <class W>
inline W *child(QDialog &form, const char *name) {
    auto *w = form.findChild<W *>(QString::fromLatin1(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

inline void setText(QDialog &form, const char *box, const QString &text) {
    if (auto *b = child<QLineEdit>(form, box); b && b->isEnabled())
        b->setText(text);
}

inline void chooseFirst(QDialog &form, const char *combo) {
    if (auto *c = child<QComboBox>(form, combo); c && c->isEnabled() && c->count() > 0 && c->currentIndex() < 0)
        c->setCurrentIndex(0);
}

inline const std::map<QString, Save> &saves() {
    const QStringList add{QStringLiteral("Add")};
    static const std::map<QString, Save> table = {
        {QStringLiteral("frmDepartment"), {add, [](QDialog &f) { setText(f, "txtDeptName", QStringLiteral("Stores")); }}},
        {QStringLiteral("frmDesignation"), {add, [](QDialog &f) { setText(f, "txtDesgName", QStringLiteral("Keeper")); }}},
        {QStringLiteral("frmCompanySetup"),
         {add,
          [](QDialog &f) {
              setText(f, "txtcmpnyname", QStringLiteral("Held Works"));
              setText(f, "txtcity", QStringLiteral("Pune"));
          }}},
        {QStringLiteral("frmParameter"),
         {{QStringLiteral("Modify")},
          [](QDialog &f) { setText(f, "dtpStartPeriod", QStringLiteral("01-Apr-2027")); }}},
        {QStringLiteral("FrmEmp"),
         {add,
          [](QDialog &f) {
              setText(f, "txtEmpno", QStringLiteral("E900"));
              setText(f, "txtEmpName", QStringLiteral("HELD PERSON"));
              chooseFirst(f, "CboDepartment");
              chooseFirst(f, "cmbDesignation");
              setText(f, "txtemail", QStringLiteral("held@example.com"));
              setText(f, "txtUserID", QStringLiteral("HELD"));
              setText(f, "txtEmpPassWord", QStringLiteral("pass1"));
              setText(f, "txtConfirmPassword", QStringLiteral("pass1"));
          }}},
        {QStringLiteral("frmHolidayMaster"),
         {{QStringLiteral("DetailAdd")},
          [](QDialog &f) {
              setText(f, "dtpHolDate", QStringLiteral("15-Aug-2026"));
              setText(f, "txtHolidayDescription", QStringLiteral("Independence Day"));
          }}},
        {QStringLiteral("frmEmpMngrAssgn"),
         {{QStringLiteral("Add"), QStringLiteral("DetailAdd")},
          [](QDialog &f) {
              chooseFirst(f, "cmbManager");
              chooseFirst(f, "cmbEmpName");
          }}},
        {QStringLiteral("frmActvtyMast"),
         {add,
          [](QDialog &f) {
              setText(f, "txtActDesc", QStringLiteral("Held review"));
              setText(f, "txtRemarks", QStringLiteral("Weekly"));
          }}},
    };
    return table;
}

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
