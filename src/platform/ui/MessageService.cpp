/*
 * Message boxes and file dialogs all go through messages(), which returns the installed override
 * or else the real Qt-based service. The real service builds a QMessageBox from the style bits:
 * the low three choose the button set (boxButtons), bits 0x70 the icon and bits 0x300 the default
 * button. ScriptedMessageService installs itself on construction over whatever was installed and
 * puts that back on destruction. It answers from its queued answers, then its answerer, then the
 * box's default button, and records every box and dialog so that prompts() and told() can list
 * them.
 */
#include "platform/ui/MessageService.h"
#include "platform/ui/WindowSize.h"
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <QtDebug>

namespace zv::ui {

namespace {

// Null means the real service. setMessageService stores the pointer only and does not own it.
MessageService *g_override = nullptr;

int defaultOf(int style) {
    const QList<int> buttons = boxButtons(style);
    // A style with bits 0x100 on a Yes/No box gives index 1, so vbNo. An index past the set falls
    // back to the first button; boxButtons never returns an empty list, so first() is valid.
    const int index = (style & 0x300) >> 8;   // vbDefaultButton1..3 -> 0..2
    return index < buttons.size() ? buttons.at(index) : buttons.first();
}

// Results with no Qt counterpart map to NoButton, which adds no button.
QMessageBox::StandardButton standardButton(int vbResult) {
    switch (vbResult) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::NoButton;
    }
}

QMessageBox::Icon iconOf(int style) {
    switch (style & 0x70) {
    case vbCritical: return QMessageBox::Critical;
    case vbQuestion: return QMessageBox::Question;
    case vbExclamation: return QMessageBox::Warning;
    case vbInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// An empty title falls back to the display name, then to the application name.
QString titleOr(const QString &title) {
    if (!title.isEmpty())
        return title;
    const QString display = QGuiApplication::applicationDisplayName();
    return display.isEmpty() ? QCoreApplication::applicationName() : display;
}

// Accepts Qt filters as they are and turns "Text (*.x)|*.x|..." pairs into Qt's form.
QString qtFilter(const QString &filter) {
    // For "Text (*.txt)|*.txt|All|*.*" the first label already has "(", so it stays as it is;
    // "All" becomes "All (*.*)", and the result is "Text (*.txt);;All (*.*)". An unpaired last
    // part is dropped by the i + 1 bound.
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        // Qt separates the patterns of one filter by spaces, not semicolons.
        const QString pattern = QString(parts.at(i + 1)).replace(QLatin1Char(';'), QLatin1Char(' '));
        out << (parts.at(i).contains(QLatin1Char('(')) ? parts.at(i)
                                                        : parts.at(i) + QStringLiteral(" (") + pattern + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}

QWidget *dialogParent() { return frontWindow(); }

class RealMessageService : public MessageService {
public:
    int MsgBox(const QString &prompt, int buttons, const QString &title) override {
        // Parented on the front window, so the box is modal over it.
        QMessageBox box(dialogParent());
        box.setTextFormat(Qt::PlainText);
        // Prompts end their lines in CR, CR LF or LF; a label breaks on LF alone.
        box.setText(QString(prompt).replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n'));
        box.setWindowTitle(titleOr(title));
        box.setIcon(iconOf(buttons));
        const QList<int> set = boxButtons(buttons);
        for (int vb : set)
            box.addButton(standardButton(vb));
        box.setDefaultButton(standardButton(defaultOf(buttons)));
        // Esc answers Cancel where the box has one, and OK on a box with OK alone.
        if (set.contains(vbCancel))
            box.setEscapeButton(standardButton(vbCancel));
        else if (set.size() == 1)
            box.setEscapeButton(standardButton(set.first()));
        box.exec();
        // The clicked Qt button is mapped back to a result by searching the set, so only a button
        // of the box can be returned.
        QAbstractButton *clicked = box.clickedButton();
        const QMessageBox::StandardButton which = clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
        for (int vb : set)
            if (standardButton(vb) == which)
                return vb;
        // Closed without a button: the way out that the box offers.
        if (set.contains(vbCancel))
            return vbCancel;
        // A Yes/No box closed by its title bar answers vbNo, and an Abort/Retry/Ignore one answers
        // vbIgnore.
        if (set.contains(vbNo))
            return vbNo;
        return set.contains(vbIgnore) ? vbIgnore : set.first();
    }
    QString openFileName(const QString &caption, const QString &dir, const QString &filter) override {
        return QFileDialog::getOpenFileName(dialogParent(), caption, dir, qtFilter(filter));
    }
    QString saveFileName(const QString &caption, const QString &dir, const QString &filter) override {
        return QFileDialog::getSaveFileName(dialogParent(), caption, dir, qtFilter(filter));
    }
    QString existingDirectory(const QString &caption, const QString &dir) override {
        return QFileDialog::getExistingDirectory(dialogParent(), caption, dir);
    }
};

RealMessageService &realService() {
    // Built on first use, when no override is installed.
    static RealMessageService service;
    return service;
}

} // namespace

QList<int> boxButtons(int style) {
    // Only the low three bits count; an unknown value gives OK alone.
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

MessageService &messages() { return g_override ? *g_override : realService(); }

void setMessageService(MessageService *service) { g_override = service; }

int MsgBox(const QString &prompt, int buttons, const QString &title) {
    return messages().MsgBox(prompt, buttons, title);
}

// Remembers the override it replaces, so scripted services can nest.
ScriptedMessageService::ScriptedMessageService() : m_previous(g_override) { setMessageService(this); }

// Restores only while it is still the installed one, leaving a service installed after it in
// place.
ScriptedMessageService::~ScriptedMessageService() {
    if (g_override == this)
        setMessageService(m_previous);
}

void ScriptedMessageService::answer(int vbResult) { m_answers.append(vbResult); }

void ScriptedMessageService::answerPath(const QString &path) { m_paths.append(path); }

int ScriptedMessageService::MsgBox(const QString &prompt, int buttons, const QString &title) {
    // Queued answers come before the answerer; with neither, the box's default button is the
    // answer.
    int result = defaultOf(buttons);
    const bool queued = !m_answers.isEmpty();
    if (queued)
        result = m_answers.takeFirst();
    else if (m_answerer)
        result = m_answerer({QStringLiteral("MsgBox"), prompt, buttons, titleOr(title), QString()});
    if (queued || m_answerer) {
        // A result outside the box's buttons is warned about but still returned.
        if (!boxButtons(buttons).contains(result))
            qWarning("ScriptedMessageService: answer %d is not a button of the box \"%s\"", result,
                     qPrintable(prompt));
    }
    // Recorded with the title resolved and the result as text.
    m_shown.append({QStringLiteral("MsgBox"), prompt, buttons, titleOr(title), QString::number(result)});
    // Lets events posted so far run before returning, as they would while a real box waits.
    runWaitingEvents();
    return result;
}

void ScriptedMessageService::runWaitingEvents() {
    if (!QCoreApplication::instance())
        return;
    // The zero timer quits the loop once the events already waiting have run.
    QEventLoop loop;
    QTimer::singleShot(0, &loop, &QEventLoop::quit);
    loop.exec();
}

// An empty queue gives an empty path, the result of a cancelled dialog.
QString ScriptedMessageService::nextPath() { return m_paths.isEmpty() ? QString() : m_paths.takeFirst(); }

QString ScriptedMessageService::openFileName(const QString &caption, const QString &, const QString &) {
    const QString path = nextPath();
    // The caption serves as both prompt and title. Buttons is 0, and the chosen path stands as the
    // result.
    m_shown.append({QStringLiteral("openFileName"), caption, 0, caption, path});
    return path;
}

QString ScriptedMessageService::saveFileName(const QString &caption, const QString &, const QString &) {
    const QString path = nextPath();
    m_shown.append({QStringLiteral("saveFileName"), caption, 0, caption, path});
    return path;
}

QString ScriptedMessageService::existingDirectory(const QString &caption, const QString &) {
    const QString path = nextPath();
    m_shown.append({QStringLiteral("existingDirectory"), caption, 0, caption, path});
    return path;
}

QStringList ScriptedMessageService::prompts() const {
    QStringList out;
    for (const ShownMessage &m : m_shown)
        out << m.prompt;
    return out;
}

QStringList ScriptedMessageService::told() const {
    QStringList out;
    // Only boxes whose button set is OK alone count as telling, not those asking a question.
    for (const ShownMessage &m : m_shown)
        if (m.kind == QLatin1String("MsgBox") && (m.buttons & 7) == vbOKOnly)
            out << m.prompt;
    return out;
}

} // namespace zv::ui
