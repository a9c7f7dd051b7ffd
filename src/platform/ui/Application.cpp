#include "Application.h"
#include "BoxGuards.h"
#include "ErrorBox.h"
#include "WindowSize.h"
#include "platform/db/DbError.h"
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QWidget>
#include <QThread>
#include <cxxabi.h>
#include <exception>

namespace zv::ui {

namespace {

Application::NetObserver &netObserver() {
    static Application::NetObserver observer;
    return observer;
}

void caught(QObject *receiver, const QEvent *event, const std::exception &e) {
    const QString what = QStringLiteral("%1 (%2), event %3: %4")
                             .arg(QString::fromLatin1(receiver ? receiver->metaObject()->className() : "none"),
                                  receiver ? receiver->objectName() : QString())
                             .arg(int(event ? event->type() : QEvent::None))
                             .arg(QString::fromLocal8Bit(e.what()));
    if (const auto &observer = netObserver())
        observer(what);
    // Boxes belong to the window thread; elsewhere the failure is only noted.
    if (QThread::currentThread() != QCoreApplication::instance()->thread()) {
        qWarning("A failure reached no action's boundary: %s", qPrintable(what));
        return;
    }
    tellerOf(receiver)(e);
}

} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

void Application::setNetObserver(NetObserver observer) { netObserver() = std::move(observer); }

bool Application::notify(QObject *receiver, QEvent *event) {
    const EventScope scope;
    try {
        // Every window fits its screen as it is shown, before it is placed
        // (a dialog is centred as it is shown) and before it is on the screen.
        if (event->type() == QEvent::Show && !event->spontaneous() && receiver->isWidgetType()) {
            auto *w = static_cast<QWidget *>(receiver);
            if (w->windowType() == Qt::Window || w->windowType() == Qt::Dialog)
                fitWithinScreen(w);
        }
        if (event->type() == QEvent::Polish && receiver->isWidgetType()) {
            auto *w = static_cast<QWidget *>(receiver);
            // Every text box, before it is first painted.
            if (auto *box = qobject_cast<QLineEdit *>(w))
                showTextFromStart(box);
            // Every list box, before its window is first laid out: as the
            // window is polished for its first show, once its maker has
            // set the boxes up (an editable list is polished as it is made);
            // a list made later, as it is polished itself.
            if (w->isWindow()) {
                for (QComboBox *list : w->findChildren<QComboBox *>())
                    keepDesignedWidth(list);
            } else if (auto *list = qobject_cast<QComboBox *>(w);
                       list && list->window()->testAttribute(Qt::WA_WState_Polished)) {
                keepDesignedWidth(list);
            }
        }
        return QApplication::notify(receiver, event);
    } catch (const ActionEnded &) {
        // Told by the step that ended it, but it ended no action.
        if (const auto &observer = netObserver())
            observer(QStringLiteral("%1: an ended action").arg(QString::fromLatin1(receiver->metaObject()->className())));
    } catch (const abi::__forced_unwind &) {
        throw;
    } catch (const std::exception &e) {
        caught(receiver, event, e);
    } catch (...) {
        caught(receiver, event, zv::db::DbError(zv::db::err::GeneralFailure, QStringLiteral("Unexpected failure.")));
    }
    return true;
}

} // namespace zv::ui
