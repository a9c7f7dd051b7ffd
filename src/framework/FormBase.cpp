/*
 * Builds the dialog that every form shares (header toolbar, scrolling body, footer toolbar, status
 * label) and wires both toolbars and the form's key handler into the key preview. User actions run
 * through tellingFailures, and each failure is reported through showFailure. Header keys are
 * dispatched by name from one table, after which shownAnew runs where the table marks it. The
 * m_unloading flag, set by unload, acceptClose or a failed opening, stops exec and setVisible from
 * showing the form and makes closeEvent accept without asking again.
 */
#include "FormBase.h"
#include "platform/ui/ErrorBox.h"
#include "FormKeys.h"
#include "ImageList.h"
#include "core/modCommon.h"
#include "platform/db/ErrorText.h"
#include "platform/ui/ListPick.h"
#include "platform/ui/StatusLabel.h"
#include "platform/ui/MessageService.h"
#include "platform/ui/VbKeys.h"
#include "platform/ui/WindowSize.h"
#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

namespace zv::fw {

namespace {

// This is a linear search by object name: the first match wins, and the result is null when no
// action has that key.
QAction *buttonOf(const QToolBar *tb, const QString &key) {
    for (QAction *a : tb->actions())
        if (a->objectName() == key)
            return a;
    return nullptr;
}

} // namespace

FormBase::FormBase(const QString &caption, QWidget *parent, FormServices services)
    : ModalDialog(parent), m_services(std::move(services)) {
    setWindowTitle(caption);
    auto *layout = new QVBoxLayout(this);
    tbHeader = new QToolBar(this);
    tbHeader->setObjectName(QStringLiteral("tbHeader"));
    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    // On a screen too small for the form, the fields scroll; the toolbars
    // and the status line stay in view.
    zv::ui::setBody(Frame1);
    tbFooter = new QToolBar(this);
    tbFooter->setObjectName(QStringLiteral("tbFooter"));
    lblStatus = new zv::ui::StatusLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(tbHeader);
    // A stretch of 1 gives the body all the extra height, so the toolbars and status line keep
    // their own size.
    layout->addWidget(Frame1, 1);
    layout->addWidget(tbFooter);
    layout->addWidget(lblStatus);
}

FormBase::~FormBase() {
    if (auto *kp = keyPreviewOf(this))
        kp->removeFormHandler(this);
}

void FormBase::wireToolbars(HeaderToolbarBase &header, const QStringList &headerKeys, FooterButtons footer) {
    // The expanding gap placed after Status pushes Ok, Cancel and Reset to the far end of the
    // toolbar.
    tbFooter->addAction(QString())->setObjectName(QStringLiteral("Status"));   // a picture only
    auto *gap = new QWidget(tbFooter);
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbFooter->addWidget(gap);
    QStringList keys{QStringLiteral("Ok"), QStringLiteral("Cancel")};
    if (footer.reset)
        keys << QStringLiteral("Reset");
    for (const QString &key : keys)
        tbFooter->addAction(key)->setObjectName(key);
    // These lookups find the actions by the object names set just above, and Reset's tooltip is
    // set only when Reset was added.
    footerButton(QStringLiteral("Ok"))->setToolTip(QStringLiteral("Ok - F9"));
    footerButton(QStringLiteral("Cancel"))->setToolTip(QStringLiteral("Cancel - F10"));
    if (footer.reset)
        footerButton(QStringLiteral("Reset"))->setToolTip(QStringLiteral("Reset"));

    header.setformname(this);
    header.setToolBarName(tbHeader);
    header.setImageListName(frmImgList::ImgLstFooter());
    header.LoadImages(headerKeys);

    tlbFooter.setToolBarName(tbFooter);
    tlbFooter.setformname(this);
    tlbFooter.setImageListName(footerImageList());
    tlbFooter.setLabelName(lblStatus);
    // After header and footer: the form sees what they leave.
    keyPreviewOf(this)->addFormHandler(this);
    // Failures raised through the key preview are reported by this form's showFailure.
    keyPreviewOf(this)->setTeller(teller());
    // Footer clicks go through onSignal, so each click is one action and takes the same error path
    // as the header's clicks.
    onSignal(&tlbFooter, &clsFooterToolBar::FooterClick, [this](const QString &Key) { tlbFooter_FooterClick(Key); });
}

void FormBase::onPick(QComboBox *list, std::function<void()> step) {
    zv::ui::onPick(list, this, std::move(step), teller());
}

zv::ui::Teller FormBase::teller() {
    // The teller captures this, so it is only good while the form lives.
    return [this](const std::exception &e) { showFailure(e); };
}

QAction *FormBase::headerButton(const QString &key) const { return buttonOf(tbHeader, key); }

QAction *FormBase::footerButton(const QString &key) const { return buttonOf(tbFooter, key); }

void FormBase::status(const QString &code, const QString &prefix, const QString &suffix) {
    formUtility().DisplayStatus(code, &tlbFooter, prefix, suffix);
}

bool FormBase::dbOpen() {
    if (modCommon::MainConnectionOpen())
        return true;
    // The open has told the user why; a form without its database ends.
    unload();
    return false;
}

zv::db::Connection &FormBase::db() { return modCommon::MainConnection(); }

FormBase::DamageBox FormBase::corruptedBox(const QString &text) { return {text, QStringLiteral("Error"), true}; }

// The statements run in order and their results are discarded; the first failure skips the rest.
// Without a damage box, or when the failure is not damage, it is rethrown unchanged.
void FormBase::probeOrEnd(const QStringList &statements, const std::optional<DamageBox> &damage) {
    try {
        auto &c = db();
        for (const QString &sql : statements)
            c.query(sql);
    } catch (const std::exception &e) {
        if (!damage || !zv::db::isDamage(e))
            throw;
        zv::ui::MsgBox(damage->text, zv::ui::vbOKOnly + zv::ui::vbCritical, damage->title);
        // Only when the box says so is the global database path forgotten.
        if (damage->forgetPath)
            modCommon::gDBPath.clear();
        unload();
        zv::ui::endAction();
    }
}

void FormBase::runHeaderKey(const QString &key) {
    // The one list of the header's keys: each with its step, and whether
    // that step shows the record or its lines anew.
    struct Step {
        void (FormBase::*run)();
        bool showsAnew = false;
    };
    // Built once and shared by every form. Calling through a pointer to a virtual member still
    // dispatches, so each form's own override runs.
    static const QHash<QString, Step> steps = {
        {QStringLiteral("Add"), {&FormBase::add}},
        {QStringLiteral("Modify"), {&FormBase::modify}},
        {QStringLiteral("Delete"), {&FormBase::remove, true}},
        {QStringLiteral("Select"), {&FormBase::select, true}},
        {QStringLiteral("Refresh"), {&FormBase::refresh, true}},
        {QStringLiteral("DetailAdd"), {&FormBase::detailAdd}},
        {QStringLiteral("DetailModify"), {&FormBase::detailModify}},
        {QStringLiteral("DetailDelete"), {&FormBase::detailDelete, true}},
        {QStringLiteral("Help"), {&FormBase::help}},
        {QStringLiteral("Exit"), {&FormBase::exitForm}},
    };
    const auto step = steps.constFind(key);
    // An unknown key does nothing.
    if (step == steps.cend())
        return;
    (this->*step->run)();
    // Runs only when the step returned normally; an exception skips it.
    if (step->showsAnew)
        shownAnew();
}

bool FormBase::tellingFailures(const std::function<void()> &step) {
    return zv::ui::runAction(step, [this](const std::exception &e) { showFailure(e); });
}

void FormBase::showFailure(const std::exception &e) { modCommon::ShowErrorMessage(e); }

void FormBase::saveFailed(const std::exception &e, const QString &code) {
    // The lambda captures code by reference, which is fine because saveFailed calls it before
    // returning.
    saveFailed(e, [&] { status(code); });
}

void FormBase::saveFailed(const std::exception &e, const std::function<void()> &otherwise) {
    if (zv::db::isInUse(e))
        zv::ui::InUseBox(zv::db::kSaveInUseSubject);
    else
        otherwise();
}

void FormBase::focusIfUsable(QWidget *control) {
    if (control && control->isEnabled() && control->isVisible())
        control->setFocus();
}

void FormBase::unload() {
    // The flag is set before Form_Unload, so an unload that Form_Unload triggers returns here, and
    // Form_Unload runs at most once through this path.
    if (m_unloading)
        return;
    m_unloading = true;
    Form_Unload();
    done(QDialog::Rejected);
}

void FormBase::acceptClose(QCloseEvent *event) {
    event->accept();
    // closeEvent has already checked m_unloading, so the flag is set here without a test.
    // QDialog::done is named explicitly, so any override of done in the classes between is
    // skipped.
    m_unloading = true;
    Form_Unload();
    setResult(QDialog::Rejected);
    QDialog::done(QDialog::Rejected);
}

int FormBase::exec() {
    // A form unloaded during its opening returns Rejected without ever being shown.
    if (m_unloading)
        return QDialog::Rejected;
    return ModalDialog::exec();
}

void FormBase::setVisible(bool visible) {
    // Hiding is still allowed while unloading; only showing is refused.
    if (visible && m_unloading)
        return;
    ModalDialog::setVisible(visible);
}

bool FormBase::opening() {
    // The one place where a form whose opening failed ends: told once, then
    // gone, whatever threw and wherever.
    if (!tellingFailures([this] {
            // Counted before Form_Activate, so a throwing activation still counts as one.
            ++m_activations;
            Form_Activate();
        }))
        unload();
    // False both when the activation failed and when Form_Activate itself unloaded the form.
    return !m_unloading;
}

void FormBase::closeEvent(QCloseEvent *event) {
    // Once unloading is under way, no question is asked.
    if (m_unloading) {
        event->accept();
        return;
    }
    bool mayClose = false;
    // A throwing Form_QueryUnload leaves mayClose false, so the form stays open just as it does on
    // a false answer.
    if (!tellingFailures([&] { mayClose = Form_QueryUnload(); }) || !mayClose) {
        event->ignore();
        return;
    }
    acceptClose(event);
}

void FormBase::reject() {
    // Esc at the dialog goes to Form_KeyDown instead of QDialog's default close. It is passed in a
    // variable because Form_KeyDown takes the key by reference.
    int key = zv::ui::vbKey::Escape;
    tellingFailures([&] { Form_KeyDown(key, 0); });
}

} // namespace zv::fw
