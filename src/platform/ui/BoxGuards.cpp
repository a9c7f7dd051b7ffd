#include "BoxGuards.h"
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace zv::ui {

namespace {

class PasteGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        switch (event->type()) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->matches(QKeySequence::Paste)) {
                event->accept();
                return true;
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton)
                return true;
            break;
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

class SelectAllOnFocus : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::FocusIn) {
            // After the click that gave the focus has placed the caret.
            QPointer<QLineEdit> box = qobject_cast<QLineEdit *>(watched);
            QTimer::singleShot(0, box, [box] {
                if (box)
                    box->selectAll();
            });
        }
        return QObject::eventFilter(watched, event);
    }
};

// A line edit scrolls its text so that the caret is in view, and a text the
// program sets leaves the caret at its end: a long description would show its
// last words. Its caret is moved home just before it is painted, unless the
// box has its window's focus or, taking keys, holds the text as the user's
// last edit left it.
class TextFromStart : public QObject {
public:
    explicit TextFromStart(QLineEdit *box) : QObject(box) {
        // What the user changed, however the focus went meanwhile: a text
        // that differs from the user's last edit is the program's.
        connect(box, &QLineEdit::textEdited, this, [this](const QString &text) { m_edited = text; });
        connect(box, &QLineEdit::textChanged, this, [this](const QString &text) {
            if (text != m_edited)
                m_edited = QString();
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        // Events reach the filter while the box is being destroyed, no
        // longer a line edit by then.
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::EnabledChange:
            // The edit is over (a form's view state): what it left is the
            // program's now, put back as it stood whether painted or not.
            if (!box->isEnabled())
                m_edited = QString();
            break;
        case QEvent::Paint:
            if (!hasFocus(box) && (box->cursorPosition() != 0 || box->hasSelectedText()) &&
                (!box->isEnabled() || m_edited.isNull() || box->text() != m_edited))
                box->setCursorPosition(0);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // The box is where its window's keys go, also while another window is
    // in front (a message, a question): the form's caret stays as it is.
    static bool hasFocus(QLineEdit *box) {
        if (box->hasFocus())
            return true;
        const QWidget *focus = box->window()->focusWidget();
        for (const QWidget *w = box; w; w = w->focusProxy())
            if (w == focus)
                return true;
        return focus && focus->focusProxy() == box;
    }

    QString m_edited;   // the text as the user's last edit left it; null: the program set it since
};

} // namespace

void showTextFromStart(QLineEdit *box) {
    static const QString name = QStringLiteral("zvTextFromStart");
    if (box->findChild<QObject *>(name, Qt::FindDirectChildrenOnly))
        return;
    auto *guard = new TextFromStart(box);
    guard->setObjectName(name);
    box->installEventFilter(guard);
}

void keepDesignedWidth(QComboBox *list) {
    // A box whose form already leaves its entries out of its width (with a
    // minimum contents length of its own, or placed by hand) is as its form
    // made it.
    if (list->sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon)
        return;
    // Qt 6's one policy that leaves the entries out also makes the box as
    // tall as an icon; the program's lists show none, so the box keeps the
    // height of its text.
    list->setIconSize(QSize(list->iconSize().width(), 0));
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
}

void selectAllOnFocus(QLineEdit *box) { box->installEventFilter(new SelectAllOnFocus(box)); }

void refusePaste(QWidget *box) {
    box->setContextMenuPolicy(Qt::NoContextMenu);
    box->setAcceptDrops(false);
    box->installEventFilter(new PasteGuard(box));
}

void placeWindow(QWidget *window) {
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QSize size = window->frameSize().isValid() ? window->frameSize() : window->size();
    window->move(free.x() + (free.width() - size.width()) / 2, free.y() + (free.height() - size.height()) / 4);
}

} // namespace zv::ui
