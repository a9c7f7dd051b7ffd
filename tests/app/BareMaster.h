#pragma once
// Header only: a single-table master with the form skeleton's toolbars and
// nothing of its own, for tests of what the skeleton does by itself.
#include "framework/MasterForm.h"

class BareMaster : public zv::fw::MasterForm {
public:
    BareMaster(const QString &title, zv::fw::FormServices services)
        : MasterForm(title, nullptr, std::move(services)) {
        setUpToolbars({"Add", "Modify", "Delete", "Attachment", "Separator", "Select", "Refresh", "Separator",
                       "Help", "Exit"});
        showBars(Bars::Empty);
    }
    void tlbFooter_FooterClick(const QString &) override {}

protected:
    // No table of its own: a probe that reads nothing.
    QString probeSql() const override { return QStringLiteral("SELECT 1 WHERE 1 = 2"); }
    QString escQuestion() const override { return {}; }
    QString closeQuestion() const override { return {}; }
    bool saveBeforeClose() override { return true; }
};
