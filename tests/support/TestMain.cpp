#include "OtherProgramLock.h"
#include "platform/clock/Clock.h"
#include "platform/ui/Application.h"
#include <gtest/gtest.h>

namespace {

QtMessageHandler g_qtMessages = nullptr;

// Qt says so when an exception crossed its event loop: a slot ran user work
// outside every boundary, and the test that did it fails. So does the
// program's own critical message (a category "zv.*"): a fault of its making
// that it works around, such as a window that cannot fit a small screen.
// Such a message is told once, as the test's failure; the log has Qt's words
// for it only where a test failed (or caught the failure on purpose: the
// net's own test, which says nothing).
void failOnExceptionThroughQt(QtMsgType type, const QMessageLogContext &context, const QString &message) {
    if (message.contains(QLatin1String("exception thrown from an event handler"))) {
        ADD_FAILURE() << "an exception crossed Qt's event loop: " << message.toStdString();
        return;
    }
    if (type == QtCriticalMsg && context.category && QByteArray(context.category).startsWith("zv.")) {
        ADD_FAILURE() << context.category << ": " << message.toStdString();
        return;
    }
    if (g_qtMessages)
        g_qtMessages(type, context, message);
}

} // namespace

// Widget tests need an application object, the program's own; they run on
// the offscreen platform. A failure that reaches the application's last net
// fails the test that caused it: every user action has its own boundary.
// The clock stands still at one moment inside the fresh program folder's
// period, so that no test sees the day change under it.
int main(int argc, char **argv) {
    if (const auto code = OtherProgramLock::runIfChild())
        return *code;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen")
                                                                     : qgetenv("QT_QPA_PLATFORM"));
    g_qtMessages = qInstallMessageHandler(failOnExceptionThroughQt);
    zv::ui::Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zorvane"));
    zv::ui::Application::setNetObserver([](const QString &what) {
        ADD_FAILURE() << "a failure reached the application's net: " << what.toStdString();
    });
    zv::clock::setFixed(QDateTime(QDate(2026, 9, 15), QTime(10, 30)));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
