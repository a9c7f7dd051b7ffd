// The tests' own net (support/TestMain.cpp): a critical message of the
// program's own, or Qt's word that an exception crossed its event loop, fails
// the test that caused it, and nothing else does. Every form's tests rely on it
// to see a body that cannot give way, so it is tested here through Qt's
// messages as they reach it.
#include "platform/ui/WindowSize.h"
#include "BodyWindow.h"
#include <QApplication>
#include <QDialog>
#include <QLoggingCategory>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <functional>

Q_LOGGING_CATEGORY(lcNetTest, "zv.nettest")
Q_LOGGING_CATEGORY(lcOther, "qt.nettest")

namespace {

// The failures `step` adds, kept from the running test.
std::vector<testing::TestPartResult> failuresOf(const std::function<void()> &step) {
    testing::TestPartResultArray results;
    {
        const testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        step();
    }
    std::vector<testing::TestPartResult> failures;
    for (int i = 0; i < results.size(); ++i)
        if (results.GetTestPartResult(i).failed())
            failures.push_back(results.GetTestPartResult(i));
    return failures;
}

} // namespace

TEST(TestNet, FailsATestOnTheProgramsCriticalMessageAndQtsExceptionWordOnly) {
    struct Case {
        const char *what;
        std::function<void()> say;
        const char *failure; // what the one failure says; none when null
    };
    const Case cases[] = {
        {"the program's critical message", [] { qCCritical(lcNetTest, "a body cannot give way"); },
         "zv.nettest: a body cannot give way"},
        {"an exception through Qt's event loop",
         [] { qWarning("Qt has caught an exception thrown from an event handler. Throwing exceptions..."); },
         "an exception crossed Qt's event loop: Qt has caught an exception thrown from an event handler"},
        {"the program's warning", [] { qCWarning(lcNetTest, "a body cannot give way"); }, nullptr},
        {"another's critical message", [] { qCCritical(lcOther, "a body cannot give way"); }, nullptr},
        {"an uncategorised critical message", [] { qCritical("zv.nettest: a body cannot give way"); }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto failures = failuresOf(c.say);
        if (!c.failure) {
            EXPECT_TRUE(failures.empty()) << failures.front().message();
            continue;
        }
        EXPECT_EQ(failures.size(), 1u);
        if (failures.size() != 1)
            continue;
        EXPECT_EQ(failures.front().type(), testing::TestPartResult::kNonFatalFailure);
        EXPECT_NE(std::string(failures.front().message()).find(c.failure), std::string::npos)
            << failures.front().message();
    }
}

// As a form's tests meet it: a body nested in a layout within its parent's
// fails the test that shows its window, once; one in its parent's layout does not.
TEST(TestNet, FailsTheTestThatShowsABodyThatCannotGiveWay) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "in a layout within the parent's" : "in the parent's layout");
        QDialog window;
        layBody(window, nested);
        const auto failures = failuresOf([&window] {
            window.show();
            QApplication::processEvents();
        });
        if (!nested) {
            EXPECT_TRUE(failures.empty()) << failures.front().message();
            continue;
        }
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_NE(std::string(failures.front().message())
                      .find("zv.windows: The body of QDialog (Frame1) is not in its parent's layout"),
                  std::string::npos)
            << failures.front().message();
    }
}
