// A window too tall for its screen: its body gives way and scrolls, the rest
// of the window keeps its room, and the control that takes the focus scrolls
// into view. Runs on the offscreen platform's screen.
#include "platform/ui/WindowSize.h"
#include "BodyWindow.h"
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

using namespace zv::ui;

namespace {

// The room a window has on the screen, a frame's room kept.
QSize room() { return QGuiApplication::primaryScreen()->availableGeometry().size().shrunkBy({8, 24, 8, 8}); }

// A header, a body of `rows` boxes above a grid, and a footer with Ok. The
// boxes sit in `frames` frames, one within the other.
struct Form {
    explicit Form(int rows, int frames = 0) {
        window = std::make_unique<QDialog>();
        auto *layout = new QVBoxLayout(window.get());
        header = new QLabel(QStringLiteral("Header"), window.get());
        body = new QWidget(window.get());
        auto *fields = new QVBoxLayout(body);
        QVBoxLayout *inner = fields;
        for (int i = 0; i < frames; ++i) {
            auto *frame = new QFrame(inner->parentWidget());
            inner->addWidget(frame);
            inner = new QVBoxLayout(frame);
        }
        for (int i = 0; i < rows; ++i) {
            auto *box = new QLineEdit(inner->parentWidget());
            box->setObjectName(QStringLiteral("box%1").arg(i));
            inner->addWidget(box);
            boxes << box;
        }
        grid = new QTableView(body);
        // Taller than half the room the body can have, not taller than all of it.
        grid->setFixedHeight(rows > 0 ? room().height() * 3 / 4 : 100);
        fields->addWidget(grid);
        footer = new QToolBar(window.get());
        footer->addAction(QStringLiteral("Ok"));
        layout->addWidget(header);
        layout->addWidget(body, 1);
        layout->addWidget(footer);
        setBody(body);
    }
    QScrollArea *scroll() const { return window->findChild<QScrollArea *>(QStringLiteral("zvBodyScroll")); }
    // Wholly within the part of the body on view.
    bool inView(QWidget *w) const {
        QWidget *view = scroll()->viewport();
        return view->rect().contains(QRect(w->mapTo(view, QPoint(0, 0)), w->size()));
    }
    void scrollTo(bool end) const {
        QScrollBar *bar = scroll()->verticalScrollBar();
        bar->setValue(end ? bar->maximum() : bar->minimum());
    }

    std::unique_ptr<QDialog> window;
    QLabel *header = nullptr;
    QWidget *body = nullptr;
    QList<QLineEdit *> boxes;
    QTableView *grid = nullptr;
    QToolBar *footer = nullptr;
};

} // namespace

TEST(WindowSize, WhereTheBodyFitsNothingChanges) {
    Form form(2);
    const QSize wanted = form.window->minimumSizeHint().expandedTo({300, 200});
    EXPECT_EQ(sizeWithinScreen(form.window.get(), wanted), wanted);
    EXPECT_FALSE(bodyGaveWay(form.window.get()));
    EXPECT_EQ(form.body->parentWidget(), form.window.get());
}

TEST(WindowSize, ABodyTooTallScrollsAndTheHeaderAndFooterKeepTheirRoom) {
    Form form(40);
    const QSize size = sizeWithinScreen(form.window.get(), {400, 2000});
    EXPECT_LE(size.height(), room().height());
    EXPECT_LE(size.width(), room().width());
    ASSERT_TRUE(bodyGaveWay(form.window.get()));
    form.window->show();
    QApplication::processEvents();
    for (QWidget *kept : std::initializer_list<QWidget *>{form.header, form.footer}) {
        EXPECT_EQ(kept->parentWidget(), form.window.get());
        EXPECT_TRUE(form.window->rect().contains(kept->geometry())) << kept->metaObject()->className();
        EXPECT_EQ(kept->height(), kept->sizeHint().height()) << kept->metaObject()->className();
    }
    EXPECT_TRUE(form.scroll()->verticalScrollBar()->isVisible());
}

TEST(WindowSize, AWindowShownTooLargeForItsScreenFitsIt) {
    Form form(40);
    form.window->resize(3000, 3000);
    form.window->show();   // the application fits it as it is shown
    QApplication::processEvents();
    EXPECT_LE(form.window->height(), room().height());
    EXPECT_LE(form.window->width(), room().width());
    EXPECT_TRUE(bodyGaveWay(form.window.get()));
}

// However the focus moves, the control that takes it is brought into view; a
// grid taller than half the view only as far as its top rows, so that the
// boxes above it stay in view.
TEST(WindowSize, TheControlThatTakesTheFocusScrollsIntoView) {
    Form form(40);
    sizeWithinScreen(form.window.get(), {400, 2000});
    form.window->show();
    QApplication::setActiveWindow(form.window.get());
    QApplication::processEvents();
    ASSERT_TRUE(form.scroll());

    form.scrollTo(false);
    ASSERT_FALSE(form.inView(form.boxes.last()));
    form.boxes.last()->setFocus();
    EXPECT_TRUE(form.inView(form.boxes.last()));

    form.scrollTo(true);
    ASSERT_FALSE(form.inView(form.boxes.first()));
    form.boxes.first()->setFocus();
    EXPECT_TRUE(form.inView(form.boxes.first()));

    // Tab from the last box to the grid.
    form.scrollTo(false);
    form.boxes.last()->setFocus();
    QWidget *before = form.boxes.at(form.boxes.size() - 8);
    ASSERT_TRUE(form.inView(before));
    QTest::keyClick(form.boxes.last(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), form.grid);
    EXPECT_TRUE(form.inView(before)) << "the grid's focus scrolled the boxes above it away";
    const QPoint gridTop = form.grid->mapTo(form.scroll()->viewport(), QPoint(0, 0));
    EXPECT_TRUE(form.scroll()->viewport()->rect().contains(gridTop)) << "the grid's top is not in view";
}

// Back to the top of the body, as far as the control with the focus stays in
// view: one that lies below the top is brought into view where it lies once
// what the step showed and hid is laid out, however deep in the body; a grid
// by its top rows.
TEST(WindowSize, TheBodysTopComesBackAsFarAsTheFocusStaysInView) {
    Form form(40, 3);
    sizeWithinScreen(form.window.get(), {400, 2000});
    form.window->show();
    QApplication::setActiveWindow(form.window.get());
    QApplication::processEvents();
    ASSERT_TRUE(form.scroll());
    QWidget *view = form.scroll()->viewport();
    const auto topRowsInView = [&](QWidget *w) {
        const QPoint top = w->mapTo(view, QPoint(0, 0));
        return top.y() >= 0 && top.y() + 3 * w->fontMetrics().height() <= view->height();
    };

    // The focus at the top: the top.
    form.boxes.first()->setFocus();
    form.scrollTo(true);
    ASSERT_FALSE(form.inView(form.boxes.first()));
    showBodyTop(form.window.get());
    EXPECT_TRUE(form.inView(form.boxes.first()));

    // A box out of view at either end: the second below the top's view.
    form.scrollTo(false);
    qsizetype below = 0;
    while (below < form.boxes.size() && form.inView(form.boxes.at(below)))
        ++below;
    ASSERT_LT(below + 1, form.boxes.size());
    QLineEdit *middle = form.boxes.at(below + 1);
    middle->setFocus();
    form.scrollTo(true);
    ASSERT_FALSE(form.inView(middle));
    showBodyTop(form.window.get());
    EXPECT_TRUE(form.inView(middle)) << "the box with the focus was left out of view";

    // The grid below every box: as far as its top rows.
    form.grid->setFocus();
    form.scrollTo(false);
    ASSERT_FALSE(topRowsInView(form.grid));
    showBodyTop(form.window.get());
    EXPECT_TRUE(topRowsInView(form.grid)) << "the grid with the focus was left out of view";

    // The step made the boxes above the focus taller, three frames deep and
    // not yet laid out: the box is brought into view where it lies now, not
    // where it lay.
    QLineEdit *lower = form.boxes.at(30);
    lower->setFocus();
    form.scrollTo(true);
    for (int i = 0; i < 20; ++i)
        form.boxes.at(i)->setFixedHeight(3 * form.boxes.at(i)->height());
    showBodyTop(form.window.get());
    // However long what is left takes to lay out: each frame at its height.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget *w = lower->parentWidget(); w != form.scroll()->viewport(); w = w->parentWidget())
            if (w->height() < w->minimumSizeHint().height())
                return false;
        return true;
    }));
    EXPECT_TRUE(form.inView(lower)) << "the box with the focus was brought where it lay before the step";
    form.scrollTo(false);
    EXPECT_FALSE(form.inView(lower)) << "the box lies in the top's view: this shows nothing";
}

namespace {

// The program's critical messages while it lives, kept from the tests' own
// handler (which fails the test on them).
class CriticalMessages {
public:
    CriticalMessages() {
        s_seen.clear();
        m_was = qInstallMessageHandler(&CriticalMessages::keep);
    }
    ~CriticalMessages() { qInstallMessageHandler(m_was); }
    CriticalMessages(const CriticalMessages &) = delete;
    CriticalMessages &operator=(const CriticalMessages &) = delete;
    const QStringList &seen() const { return s_seen; }

private:
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &message) {
        if (type == QtCriticalMsg)
            s_seen << QString::fromLatin1(context.category) + ": " + message;
    }
    static inline QStringList s_seen;
    QtMessageHandler m_was = nullptr;
};

} // namespace

// A body that is not directly in its parent's layout cannot give way on a
// small screen: showing its window says so, whatever the screen, where the
// tests see it.
TEST(WindowSize, ABodyOutOfItsParentsLayoutIsToldAsTheWindowShows) {
    for (const bool nested : {false, true}) {
        SCOPED_TRACE(nested ? "in a layout within the parent's" : "in the parent's layout");
        QDialog window;
        layBody(window, nested);
        const CriticalMessages messages;
        window.show();
        QApplication::processEvents();
        if (nested) {
            ASSERT_EQ(messages.seen().size(), 1);
            EXPECT_TRUE(messages.seen().first().startsWith("zv.windows: The body of QDialog (Frame1)"))
                << messages.seen().first().toStdString();
        } else {
            EXPECT_TRUE(messages.seen().isEmpty()) << messages.seen().join('|').toStdString();
        }
    }
}

// Where the window cannot grow, its body gives up room to the rest of it:
// no more than leaves the scroll area its least, and the window keeps its size.
TEST(WindowSize, TheBodyGivesWayByTheRoomAskedWithinItsLeast) {
    Form form(3);
    sizeWithinScreen(form.window.get(), form.window->minimumSizeHint());
    form.window->show();
    QApplication::processEvents();
    ASSERT_FALSE(bodyGaveWay(form.window.get()));
    const QSize size = form.window->size();

    EXPECT_EQ(bodyGivesWay(form.window.get(), 10), 10);
    ASSERT_TRUE(bodyGaveWay(form.window.get()));
    EXPECT_EQ(form.window->size(), size);
    EXPECT_EQ(form.body->parentWidget(), form.scroll()->viewport());
    // Asked for more than it has: what leaves it its least.
    const int most = form.scroll()->height() - form.scroll()->minimumSizeHint().height();
    EXPECT_EQ(bodyGivesWay(form.window.get(), 100000), most);
    EXPECT_GT(most, 0);
}
