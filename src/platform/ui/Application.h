#pragma once
#include <QApplication>
#include <QString>
#include <functional>

namespace zv::ui {

// The program's application object. Each event is delivered in a scope of
// its own (EventScope), so that a slot reached from an event is a user
// action with its own boundary. A failure that no boundary took is told here,
// once, in the box of the window it happened in, and the event ends there:
// no exception crosses Qt's event loop, and every window and its loop stay as
// they were. Reaching this net is a fault of the code that threw; the
// observer hears each one (the tests fail on it). Each window is fitted to
// its screen as it is shown, each text box reads from its start where the
// user has not typed (showTextFromStart) from its first paint on, and each
// list box keeps its designed width whatever its entries (keepDesignedWidth)
// from its window's first show on.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    using NetObserver = std::function<void(const QString &what)>;
    static void setNetObserver(NetObserver observer);
};

} // namespace zv::ui
