/*
 * Wraps a form's footer toolbar and its status label. setToolBarName wires the toolbar's clicks to
 * FooterClick, sent with the button's key, and setformname hooks the form's keys so that F9, F10
 * and F12 click Ok, Cancel and Print. setImageListName dresses the fixed buttons, so the toolbar
 * must be set first. The status setters drive the label's text, colour and the Status button's
 * picture. The accessors raise "object not set" when the toolbar, the label or the image list is
 * missing, and button lookups fail for an unknown key; the Reset setter and the dressing catch
 * that failure.
 */
#include "clsFooterToolBar.h"
#include "FrameworkErrors.h"
#include "ToolbarButtons.h"
#include "core/modCommon.h"
#include "platform/db/DbError.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/StatusLabel.h"
#include "platform/ui/VbKeys.h"
#include <QAction>
#include <QLabel>
#include <QToolBar>

using namespace zv::fw;

clsFooterToolBar::clsFooterToolBar(QObject *parent)
    : QObject(parent), m_keys([this](int &KeyCode, int Shift) { ParentForm_KeyDown(KeyCode, Shift); }) {}

clsFooterToolBar::~clsFooterToolBar() { disconnect(m_clicks); }

void clsFooterToolBar::setToolBarName(QToolBar *toolbar) {
    // The old connection goes first, so a replaced toolbar stops sending clicks; a null toolbar
    // just leaves the wrapper without one.
    disconnect(m_clicks);
    m_tlbFooter = toolbar;
    if (!toolbar)
        return;
    m_clicks = connect(toolbar, &QToolBar::actionTriggered, this, &clsFooterToolBar::tlbFooter_ButtonClick,
                       Qt::DirectConnection);
    // Buttons already on the toolbar are tracked; separators are skipped.
    for (QAction *a : toolbar->actions())
        if (!a->isSeparator())
            trackButton(a);
}

void clsFooterToolBar::setformname(QWidget *form) {
    m_parentForm = form;
    m_keys.attach(form);
}

void clsFooterToolBar::setButtonPicture(const QString &buttonKey, const QString &pictureKey) {
    // The button is looked up before the image list is checked, so an unknown key fails even when
    // no list is set.
    QAction *a = button(toolbar(), buttonKey);
    if (!m_images)
        raiseObjectNotSet("image list");
    a->setIcon(m_images->picture(pictureKey));
}

void clsFooterToolBar::setImageListName(std::shared_ptr<const ImageList> images) {
    m_images = std::move(images);
    try {
        // The failure stops the remaining dressing, so the order matters: Reset, the button most
        // often missing, comes last and its absence costs nothing.
        setButtonPicture(QStringLiteral("Status"), QStringLiteral("None"));
        setButtonPicture(QStringLiteral("Ok"), QStringLiteral("Ok"));
        setButtonPicture(QStringLiteral("Cancel"), QStringLiteral("Cancel"));
        setButtonPicture(QStringLiteral("Reset"), QStringLiteral("Reset"));
    } catch (const zv::db::DbError &) {
        // A footer without "Reset" (or a picture) keeps what was dressed so far.
    }
}

void clsFooterToolBar::setLabelName(QLabel *label) { m_label = label; }

QToolBar *clsFooterToolBar::toolbar() const {
    if (!m_tlbFooter)
        raiseObjectNotSet("footer toolbar");
    return m_tlbFooter;
}

QLabel *clsFooterToolBar::label() const {
    if (!m_label)
        raiseObjectNotSet("status label");
    return m_label;
}

// Unlike the setter, reading fails when the footer has no Reset.
bool clsFooterToolBar::ResetVisible() const { return button(toolbar(), QStringLiteral("Reset"))->isVisible(); }

void clsFooterToolBar::setResetVisible(bool visible) {
    try {
        button(toolbar(), QStringLiteral("Reset"))->setVisible(visible);
    } catch (const zv::db::DbError &) {
        // Most footers have no "Reset"; the form utility objects set it on every form.
    }
}

void clsFooterToolBar::setSelectPicture(int kind) {
    // The kind is stored even when it is out of range, and such a kind changes nothing on screen.
    m_picture = kind;
    static const char *const pictures[] = {"Confirmation", "Warning", "Information", "Critical"};
    if (kind < Confirmation || kind > NoPicture)
        return;
    QAction *status = button(toolbar(), QStringLiteral("Status"));
    if (kind == NoPicture) {
        status->setIcon(QIcon());
    } else {
        if (!m_images)
            raiseObjectNotSet("image list");
        status->setIcon(m_images->picture(QString::fromLatin1(pictures[kind])));
    }
    QLabel *l = label();
    QPalette pal = l->palette();
    // Only Warning turns the text red; every other picture, and no picture, gives black.
    pal.setColor(QPalette::WindowText, kind == Warning ? QColor(Qt::red) : QColor(Qt::black));
    l->setPalette(pal);
}

// The label's own visibility, whether or not the form is on screen yet.
bool clsFooterToolBar::StatusVisible() const { return !label()->isHidden(); }

void clsFooterToolBar::setStatusVisible(bool visible) { label()->setVisible(visible); }

QString clsFooterToolBar::Status() const { return label()->text(); }

void clsFooterToolBar::setStatus(const QString &text) {
    // A form's own status line makes room for the whole message.
    if (auto *line = qobject_cast<zv::ui::StatusLabel *>(label()))
        line->setStatus(text);
    else
        label()->setText(text);
}

bool clsFooterToolBar::RightToolbarVisible() const {
    const auto items = toolbar()->actions();
    // The visibility of the last button that is not Status stands for the whole right side: with
    // [Status, Ok, Cancel] it is Cancel's. A toolbar holding only Status, or nothing, answers
    // false.
    for (auto it = items.crbegin(); it != items.crend(); ++it)
        if (buttonKey(*it) != QLatin1String("Status"))
            return (*it)->isVisible();
    return false;
}

void clsFooterToolBar::setRightToolbarVisible(bool visible) {
    const auto items = toolbar()->actions();
    // Every action but Status is shown or hidden, separators included.
    for (QAction *a : items)
        if (buttonKey(a) != QLatin1String("Status"))
            a->setVisible(visible);
}

bool clsFooterToolBar::Enabled() const { return toolbar()->isEnabled(); }

void clsFooterToolBar::setEnabled(bool enabled) { toolbar()->setEnabled(enabled); }

void clsFooterToolBar::tlbFooter_ButtonClick(QAction *button) { emit FooterClick(buttonKey(button)); }

QString clsFooterToolBar::hotKeyButton(int KeyCode) {
    // Shift, Ctrl and Alt are not looked at: Shift+F9 is F9.
    static const struct {
        int code;
        const char *key;
    } hotKeys[] = {{zv::ui::vbKey::F9, "Ok"}, {zv::ui::vbKey::F10, "Cancel"}, {zv::ui::vbKey::F12, "Print"}};
    // A key outside the table answers empty, which ParentForm_KeyDown treats as no hot key.
    for (const auto &hk : hotKeys)
        if (KeyCode == hk.code)
            return QString::fromLatin1(hk.key);
    return {};
}

void clsFooterToolBar::ParentForm_KeyDown(int &KeyCode, int /*Shift*/) {
    const QString key = hotKeyButton(KeyCode);
    // Without a toolbar, or for a key that is not a hot key, the key passes on untouched.
    if (!m_tlbFooter || key.isEmpty())
        return;
    QAction *a = findButton(m_tlbFooter, key);
    // A hot key clicks only a button that is present, enabled and visible; otherwise the form
    // still sees the key.
    if (!a || !isButtonEnabled(a) || !a->isVisible())
        return;
    KeyCode = 0;   // before the click, so whatever sees the key afterwards sees it taken
    // A failure the form's handler lets through ends the key and is told
    // where the key's action began (the key preview).
    zv::ui::runStep([&] { tlbFooter_ButtonClick(a); });
}
