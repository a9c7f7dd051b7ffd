#pragma once
// Header only: it uses the program's libraries, which the test executables
// that include it link.
#include "activity/ActivityForms.h"
#include "activity/ActivityUtilityForms.h"
#include "core/AdminForms.h"
#include "core/FormRegistry.h"
#include "masters/MasterForms.h"
#include "reports/ReportForms.h"

// Every form registered as the program registers them (src/app/main.cpp),
// made with `services`, and nothing else.
inline void registerEveryForm(const zv::fw::FormServices &services) {
    zv::forms::clearRegistry();
    zv::admin::registerForms();
    zv::masters::registerForms(services);
    zv::activity::registerForms(services);
    zv::activity::registerUtilityForms();
    zv::reports::registerForms(services);
}
