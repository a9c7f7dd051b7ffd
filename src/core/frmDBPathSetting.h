#pragma once
#include "AdminForms.h"

class QFrame;
class QLabel;
class QLineEdit;

// Shows the production database's path (tag "1"), or resets the production
// database to a copy of the empty template (tag "0"). An empty tag shows the path.
class frmDBPathSetting : public zv::admin::AdminDialog {
    Q_OBJECT
public:
    explicit frmDBPathSetting(QWidget *parent = nullptr);
    ~frmDBPathSetting() override;

    // The mode, as the caller sets it (also as the dynamic property "Tag").
    QString tag() const { return property("Tag").toString(); }
    void setTag(const QString &tag) { setProperty("Tag", tag); }
    bool isResetMode() const;

    // The window's height as its opener designs it for the mode (pixels);
    // it opens at least as tall as it needs.
    void setDesignedHeight(int height) { m_designedHeight = height; }

    void Form_Activate();
    void ResetProductionDatabase();
    bool IsTemplateDatabase();
    void tlbOkCancel_ButtonClick(int index) override;

    QLabel *lblDBPath = nullptr;
    QLineEdit *lbltxtDBPath = nullptr;
    QFrame *fraMsg = nullptr;
    QLabel *lblMsg = nullptr;

protected:
    bool opening() override;

private:
    void leaveOnProduction();

    zv::ui::KeyFunctions m_pathKeys;
    int m_designedHeight = 0;
};
