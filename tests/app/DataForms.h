#pragma once
// Header only: the data forms as the tests of this folder use them.
#include "activity/ActivityForms.h"
#include "core/FormRegistry.h"
#include "masters/MasterForms.h"
#include "support/Organisation.h"
#include "support/ProductionDbTest.h"
#include "FormDescriptions.h"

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
