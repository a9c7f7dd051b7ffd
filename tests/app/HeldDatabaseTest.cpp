// Every form the main window opens, with the real windows its keys open,
// against a production file another program holds (exclusively, as a writer
// with a change not committed, as a reader in the middle of a read, as a
// writer committing all the time) and against a damaged one. Each press is
// one action: a press that meets a failure says so in exactly one box (the
// in-use box for a held file, never "corrupted" or a raw number), also the
// second time, also inside a window a key opened; a press that meets none
// says nothing of the kind. Nothing is written to a held or damaged file, and
// the same keys work once the other program lets go.
#include "activity/ActivityForms.h"
#include "core/AdminForms.h"
#include "core/FormRegistry.h"
#include "core/MDIZVS.h"
#include "framework/HeaderDetailForm.h"
#include "framework/DataForm.h"
#include "framework/FormBase.h"
#include "masters/FormServices.h"
#include "masters/MasterForms.h"
#include "reports/ReportForms.h"
#include "support/FormActions.h"
#include "support/FormState.h"
#include "support/HeldFile.h"
#include "support/Organisation.h"
#include "support/OtherProgramLock.h"
#include "support/ProductionDbTest.h"
#include "DataForms.h"
#include "support/Modal.h"
#include "support/ShownBox.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QRandomGenerator>
#include <QTimer>
#include <atomic>
#include <functional>
#include <map>
#include <memory>

namespace {

// In an order that reaches each mode: a record shown first, its lines, a new
// record, and the delete last.
const QStringList kHeaderKeys = {QStringLiteral("Select"),       QStringLiteral("Refresh"),
                                 QStringLiteral("Modify"),       QStringLiteral("DetailAdd"),
                                 QStringLiteral("DetailModify"), QStringLiteral("DetailDelete"),
                                 QStringLiteral("Add"),          QStringLiteral("Delete")};

const QString kInUseEnd = QStringLiteral(" is in use by another program. Please try again when it is closed.");

QByteArray digest(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Unopened: held exclusively while the main connection is closed (as a
// backup leaves it), so that what meets the hold is the form's own open.
enum class Hold { Exclusive, Writer, LongRead, BusyWriter, Damaged, Unopened };

const char *holdName(Hold h) {
    switch (h) {
    case Hold::Exclusive: return "Exclusive";
    case Hold::Writer: return "Writer";
    case Hold::LongRead: return "LongRead";
    case Hold::BusyWriter: return "BusyWriter";
    case Hold::Damaged: return "Damaged";
    case Hold::Unopened: return "Unopened";
    }
    return "";
}

// Another program holding the file the given way, from start() to stop().
class OtherProgram {
public:
    OtherProgram(QString path, Hold hold) : m_path(std::move(path)), m_hold(hold) {}
    bool start() {
        switch (m_hold) {
        case Hold::Exclusive:
        case Hold::Unopened:
            m_lock = std::make_unique<OtherProgramLock>(m_path, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE; "
                                                                               "BEGIN EXCLUSIVE"));
            break;
        case Hold::Writer:
            m_lock = std::make_unique<OtherProgramLock>(
                m_path, QStringLiteral("BEGIN IMMEDIATE; UPDATE Parm SET DB_Check = DB_Check"));
            break;
        case Hold::LongRead:
            m_lock = std::make_unique<OtherProgramLock>(m_path,
                                                        QStringLiteral("BEGIN; SELECT count(*) FROM sqlite_master;"));
            break;
        case Hold::BusyWriter:
            m_lock = std::make_unique<OtherProgramLock>(
                m_path, QStringLiteral("BEGIN IMMEDIATE; UPDATE Parm SET DB_Check = DB_Check; COMMIT"),
                OtherProgramLock::Every{20});
            break;
        case Hold::Damaged:
            return true;
        }
        return m_lock->held();
    }
    bool stop() {
        if (!m_lock)
            return true;
        const bool ended = m_lock->release();
        m_lock.reset();
        return ended;
    }
    QByteArray output() const { return m_lock ? m_lock->output() : QByteArray(); }

private:
    QString m_path;
    Hold m_hold;
    std::unique_ptr<OtherProgramLock> m_lock;
};

// Garbage over every page after the first: the file still opens, none of its
// tables reads.
void damage(const QString &path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray header = f.read(100);
    const int pageSize = (uchar(header.at(16)) << 8 | uchar(header.at(17))) == 1
                             ? 65536
                             : (uchar(header.at(16)) << 8 | uchar(header.at(17)));
    ASSERT_GT(f.size(), pageSize);
    QByteArray garbage(int(f.size()) - pageSize, '\0');
    QRandomGenerator rng(20261211);
    for (char &c : garbage)
        c = char(rng.bounded(256));
    f.seek(pageSize);
    f.write(garbage);
}

struct Case {
    QString form;
    Hold hold;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.form.toStdString() << " / " << holdName(c.hold); }

// Questions about deleting are answered Yes, so that a delete's own steps run;
// every other box gets its default.
class AnsweringMessages : public zv::ui::ScriptedMessageService {
public:
    int MsgBox(const QString &prompt, int buttons, const QString &title) override {
        if ((buttons & 7) == zv::ui::vbYesNo && prompt.contains(QLatin1String("delete"), Qt::CaseInsensitive))
            answer(zv::ui::vbYes);
        return ScriptedMessageService::MsgBox(prompt, buttons, title);
    }
};

class HeldDatabase : public ProductionDbTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(ProductionDbTest::SetUp());
        seedOrganisation(other);
        // A second employee free to manage: the manager list has a choice to move to.
        other.execute(QStringLiteral("INSERT INTO Emp_Mast (Sys_Emp_Num, Emp_Num, Emp_Name, Sys_Desg_Num, "
                                     "Sys_Dept_Num, Emp_Shrt_Name) VALUES (9, 'E009', 'MEERA NAIR', 1, 1, 'MEERA')"));
        // The real windows: the general filter, the selection list, the day
        // view, the report viewer (its print dialogs refused).
        zv::fw::FormServices services = zv::masters::formServices();
        services.viewer.printDialog = [](zv::report::PrintDialog, QPrinter &) { return false; };
        zv::forms::clearRegistry();
        zv::admin::registerForms();
        zv::masters::registerForms(services);
        zv::activity::registerForms(services);
        zv::reports::registerForms(services);
        zv::db::Connection::setFailureObserver([this](const zv::db::DbError &e) {
            const long n = e.number();
            if (n == zv::db::err::DatabaseInUse || zv::db::isDamage(e))
                m_failures.fetch_add(1);
        });
        QObject::connect(&m_watcher, &QTimer::timeout, [this] { onModal(); });
        m_watcher.start(20);
    }
    void TearDown() override {
        m_watcher.stop();
        zv::db::Connection::setFailureObserver({});
        zv::forms::clearRegistry();
        ProductionDbTest::TearDown();
    }


    // One press on the form under test, checked: a press that met a failure
    // leaves the form, when it stays, showing what it showed.
    void press(QDialog *form, const QString &what, const std::function<void()> &act) {
        m_current = what;
        const QStringList before = form ? formShows(*form, false) : QStringList();
        const QPointer<QDialog> alive(form);
        act();
        const bool failed = m_failing && m_failures.load() > 0;
        check(what);
        if (failed && alive && alive->isVisible())
            EXPECT_EQ(formShows(*alive, false), before) << what.toStdString() << " met a failure and changed the form:\n"
                                                        << whatChanged(before, formShows(*alive, false));
    }

    // Every list the user can change in the form as it is now: each drop-down
    // list down and up again by its keys, each tab picked, each grid moved by
    // a key and double-clicked. Each is a press of its own.
    void changeEveryList(QDialog *form, const QString &where) {
        QPointer<QDialog> alive(form);
        auto usable = [&](QWidget *w) { return alive && alive->isVisible() && w->isVisible() && w->isEnabled() && w->window() == alive; };
        for (const QPointer<QComboBox> combo : form->findChildren<QComboBox *>()) {
            for (Qt::Key k : {Qt::Key_Down, Qt::Key_Up}) {
                if (!combo || !usable(combo) || combo->count() < 1)
                    break;
                combo->setFocus();
                press(form, where + QStringLiteral(": ") + combo->objectName() + QString::fromLatin1(k == Qt::Key_Down ? " Down" : " Up"),
                      [&] { QTest::keyClick(combo, k); });
            }
        }
        for (const QPointer<QTabWidget> tabs : form->findChildren<QTabWidget *>()) {
            if (!tabs || !usable(tabs) || tabs->count() < 2)
                continue;
            QTabBar *bar = tabs->tabBar();
            const int next = (tabs->currentIndex() + 1) % tabs->count();
            press(form, where + QStringLiteral(": ") + tabs->objectName() + QStringLiteral(" tab"),
                  [&] { QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(next).center()); });
        }
        for (const QPointer<QAbstractItemView> grid : form->findChildren<QAbstractItemView *>()) {
            if (!grid || !usable(grid) || !grid->model() || grid->model()->rowCount() < 1 ||
                qobject_cast<QComboBox *>(grid->parentWidget()))
                continue;
            grid->setFocus();
            press(form, where + QStringLiteral(": ") + grid->objectName() + QStringLiteral(" Down"),
                  [&] { QTest::keyClick(grid, Qt::Key_Down); });
            if (!grid || !usable(grid))
                continue;
            const QRect row = grid->visualRect(grid->model()->index(0, 0));
            press(form, where + QStringLiteral(": ") + grid->objectName() + QStringLiteral(" double-click"), [&] {
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, row.center());
            });
        }
    }

    // One press has ended: what it showed against what it met.
    void check(const QString &what) {
        SCOPED_TRACE(what.toStdString());
        const int failures = m_failures.exchange(0);
        const QStringList boxes = said.told();
        const std::string all = said.prompts().join(QStringLiteral(" | ")).toStdString();
        said.clear();
        ++m_presses;
        if (m_failing && failures > 0) {
            // A press that failed says so, once.
            EXPECT_EQ(boxes.size(), 1) << "met " << failures << " failure(s); shown: " << all;
            ++m_failedPresses;
        } else {
            EXPECT_LE(boxes.size(), 1) << "met " << failures << " failure(s); shown: " << all;
        }
        for (const QString &b : boxes) {
            if (m_hold != Hold::Damaged)
                EXPECT_FALSE(misleadingForAHeldFile(b)) << b.toStdString();
            if (!m_failing)
                EXPECT_FALSE(b.endsWith(kInUseEnd)) << b.toStdString();
        }
    }

    // A modal window a press opened (boxes are scripted and never show):
    // keys pressed inside it, each checked as its own press, then closed.
    void onModal() {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->property("zvUnderTest").toBool())
            return;
        if (w->property("zvPressed").toBool()) {
            // Its keys were pressed and it was ended: still open at its
            // deadline, it stayed, and the press that opened it would wait.
            QDeadlineTimer due;
            due.setDeadline(w->property("zvDue").toLongLong());
            if (due.hasExpired())
                failLeftOpen(w, "a window a key opened did not end at Esc or when it was ended (" +
                                    m_current.toStdString() + ")");
            return;
        }
        w->setProperty("zvPressed", true);
        w->setProperty("zvDue", QDeadlineTimer(kLeftOpenAfterMs).deadline());
        QPointer<QWidget> modal(w);
        const QString title = w->windowTitle();
        check(m_current + QStringLiteral(", opening ") + title);
        auto press = [&](Qt::Key k, const QString &what) {
            if (!modal || !modal->isVisible())
                return;
            QWidget *target = QApplication::focusWidget();
            if (!target || target->window() != modal)
                target = modal;
            QTest::keyClick(target, k);
            check(title + QStringLiteral(": ") + what);
        };
        if (m_holdInsideModals) {
            // Taken while the window is open: the first press and the second
            // after its box both say why.
            if (!m_program->start()) {
                ADD_FAILURE() << m_program->output().constData();
                endModal(modal);
                return;
            }
            m_failing = true;
            press(Qt::Key_F9, QStringLiteral("F9 held"));
            press(Qt::Key_F9, QStringLiteral("F9 held, again"));
            m_failing = false;
            EXPECT_TRUE(m_program->stop());
            press(Qt::Key_F9, QStringLiteral("F9 let go"));
        } else {
            press(Qt::Key_F9, QStringLiteral("F9"));
            press(Qt::Key_F9, QStringLiteral("F9 again"));
        }
        press(Qt::Key_Escape, QStringLiteral("Esc"));
        if (modal && modal->isVisible())
            endModal(modal);
    }

    // Opens the form and presses every key it offers (a key, then Ok with
    // the edit's boxes filled, then Cancel), each checked. Returns the presses.
    int pressEveryKey(const QString &name) {
        said.clear();
        m_failures = 0;
        m_current = name + QStringLiteral(" opening");
        QPointer<QDialog> form = zv::forms::createForm(name);
        if (!form) {
            ADD_FAILURE() << "not registered: " << name.toStdString();
            return 0;
        }
        const int before = m_presses;
        form->setProperty("zvUnderTest", true);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*form);
        check(QStringLiteral("open"));
        auto *base = qobject_cast<zv::fw::FormBase *>(form.data());
        auto *data = qobject_cast<zv::fw::DataForm *>(form.data());
        const FormDescription *described = describedForm(name);
        m_formBase = base != nullptr;
        auto pressIfOffered = [&](QToolBar *tb, QAction *a, const QString &what) {
            if (!form || !form->isVisible() || !a || !a->isVisible() || !a->isEnabled())
                return false;
            press(form, what, [&] { click(tb, a); });
            return true;
        };
        // Cancel by its key, in whatever mode the form is.
        auto cancelByKey = [&](const QString &what) {
            if (!form || !form->isVisible())
                return;
            press(form, what, [&] { key(*form, Qt::Key_F10); });
        };
        if (base) {
            changeEveryList(form, QStringLiteral("view"));
            for (const QString &k : kHeaderKeys) {
                // A key that acts at once (Delete) has no mode to be held in.
                if (m_holdAfterKeys && k == QLatin1String("Delete"))
                    continue;
                // A key that needs a record shown gets one first.
                if (!pressIfOffered(base->tbHeader, base->headerButton(k), k) &&
                    !(pressIfOffered(base->tbHeader, base->headerButton(QStringLiteral("Select")), k + QStringLiteral(": Select")) &&
                      pressIfOffered(base->tbHeader, base->headerButton(k), k)))
                    continue;
                // Held from here on only: the key reached its mode on a free
                // file, and its lists are changed in that mode under the hold.
                if (m_holdAfterKeys && !holdNow())
                    break;
                if (form)
                    changeEveryList(form, k);
                if (m_holdAfterKeys)
                    letGo();
                if (form && data && data->isEditing() && described && described->fill)
                    described->fill(*form);
                if (m_holdAfterKeys && !holdNow())
                    break;
                pressIfOffered(base->tbFooter, base->footerButton(QStringLiteral("Ok")), k + QStringLiteral(" Ok"));
                cancelByKey(k + QStringLiteral(" F10"));
                cancelByKey(k + QStringLiteral(" F10 again"));
                if (m_holdAfterKeys)
                    letGo();
                pressIfOffered(base->tbFooter, base->footerButton(QStringLiteral("Cancel")),
                               k + QStringLiteral(" Cancel"));
            }
            pressIfOffered(base->tbFooter, base->footerButton(QStringLiteral("Ok")), QStringLiteral("Ok"));
            // The save as a user makes it, each key of it a press of its own.
            if (described && !described->save.isEmpty()) {
                for (const QString &k : described->save)
                    if (pressIfOffered(base->tbHeader, base->headerButton(k), QStringLiteral("save: ") + k) && form)
                        described->fill(*form);
                pressIfOffered(base->tbFooter, base->footerButton(QStringLiteral("Ok")), QStringLiteral("save: Ok"));
                pressIfOffered(base->tbFooter, base->footerButton(QStringLiteral("Cancel")),
                               QStringLiteral("save: Cancel"));
            }
            if (form && form->isVisible())
                press(form, QStringLiteral("Ctrl+F1"), [&] { key(*form, Qt::Key_F1, Qt::ControlModifier); });
        } else if (auto *bar = form->findChild<QToolBar *>(QStringLiteral("tlbOkCancel"))) {
            // An administration window: its OK.
            for (QAction *a : bar->actions())
                if (a->objectName() == QLatin1String("Ok"))
                    pressIfOffered(bar, a, QStringLiteral("OK"));
        }
        if (form) {
            form->done(QDialog::Rejected);
            delete form.data();
        }
        return m_presses - before;
    }

    // The form's save as a user makes it, on a free file: whether it wrote.
    bool saveWrites(const QString &name) {
        QPointer<QDialog> form = zv::forms::createForm(name);
        if (!form)
            return false;
        form->setProperty("zvUnderTest", true);
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*form);
        auto *base = qobject_cast<zv::fw::FormBase *>(form.data());
        const FormDescription &described = *describedForm(name);
        const QByteArray before = digest(folder->productionDb());
        for (const QString &k : described.save) {
            QAction *a = base && form && form->isVisible() ? base->headerButton(k) : nullptr;
            if (!a || !a->isVisible() || !a->isEnabled()) {
                ADD_FAILURE() << k.toStdString() << " is not offered";
                break;
            }
            click(base->tbHeader, a);
            described.fill(*form);
        }
        if (form && base)
            click(base->tbFooter, base->footerButton(QStringLiteral("Ok")));
        const bool wrote = digest(folder->productionDb()) != before;
        if (form) {
            form->done(QDialog::Rejected);
            delete form.data();
        }
        m_failures = 0;
        return wrote;
    }

    // The other program takes the file, or lets it go, between two presses.
    bool holdNow() {
        if (!m_program->start()) {
            ADD_FAILURE() << m_program->output().constData();
            return false;
        }
        m_failing = true;
        return true;
    }
    void letGo() {
        m_failing = false;
        EXPECT_TRUE(m_program->stop());
    }

    AnsweringMessages said;
    QTimer m_watcher;
    std::atomic<int> m_failures{0};
    int m_presses = 0;
    int m_failedPresses = 0;
    bool m_failing = false;
    bool m_holdInsideModals = false;
    bool m_holdAfterKeys = false;
    bool m_formBase = false;
    Hold m_hold = Hold::Exclusive;
    QString m_current;
    std::unique_ptr<OtherProgram> m_program;
};

TEST_P(HeldDatabase, EveryFailingPressSaysWhyOnceAndNothingIsWritten) {
    const Case c = GetParam();
    m_hold = c.hold;
    const QString production = folder->productionDb();
    m_program = std::make_unique<OtherProgram>(production, c.hold);

    // Held (or damaged) from the start.
    if (c.hold == Hold::Damaged) {
        modCommon::CloseMainConnection();
        other.close();
        damage(production);
    }
    const QByteArray before = digest(production);
    ASSERT_TRUE(m_program->start()) << m_program->output().constData();
    m_failing = true;
    EXPECT_GT(pressEveryKey(c.form), 0);
    m_failing = false;
    ASSERT_TRUE(m_program->stop());
    if (c.hold != Hold::BusyWriter)
        EXPECT_EQ(digest(production), before) << "a held or damaged file was written";
    if (c.hold == Hold::Damaged)
        return;
    EXPECT_EQ(modCommon::gDBPath, production) << "a held file made the program forget the production database";
    // A data form or report form meets an exclusive hold in its keys, and
    // one that saves meets any hold that stops a write (the administration
    // windows refuse a held file before reading it).
    const FormDescription *described = describedForm(c.form);
    const bool saves = described && !described->save.isEmpty();
    if (m_formBase && (c.hold == Hold::Exclusive || (saves && (c.hold == Hold::Writer || c.hold == Hold::LongRead))))
        EXPECT_GT(m_failedPresses, 0) << "no press met the hold";

    if (c.hold == Hold::Exclusive) {
        // Held once each key has reached its mode: its lists, Ok and Cancel there.
        m_holdAfterKeys = true;
        pressEveryKey(c.form);
        m_holdAfterKeys = false;

        // Held only while a window a key opened is up.
        m_holdInsideModals = true;
        pressEveryKey(c.form);
        m_holdInsideModals = false;
    }

    // Let go: the same keys, and no word of a lock.
    pressEveryKey(c.form);
}

// Every data form's edit, filled as the test fills it, reaches a save that
// writes: the held runs above reach each form's save, not only its checks.
TEST_F(HeldDatabase, EveryDataFormsFilledEditReachesItsSave) {
    for (const QString &name : zv::forms::registeredForms()) {
        QScopedPointer<QDialog> probe(zv::forms::createForm(name));
        if (!qobject_cast<zv::fw::DataForm *>(probe.data()))
            continue;
        probe.reset();
        SCOPED_TRACE(name.toStdString());
        const FormDescription *described = describedForm(name);
        ASSERT_TRUE(described && !described->save.isEmpty() && described->fill) << "no save for the form";
        said.clear();
        EXPECT_TRUE(saveWrites(name)) << "the save wrote nothing: "
                                      << said.prompts().join(QStringLiteral(" | ")).toStdString();
    }
}

// Every form the main window opens, opened as the main window opens it, on a
// file another program holds (with the main connection open, and closed) and
// on a damaged one: a form whose opening failed said why in one box (the
// in-use box for a held file, "corrupted" for a damaged one) and is
// gone, its window never shown at any moment, no window of it is left on the
// screen, and the main window answers the next key. A form that probes never
// opens on such a file. (Scripted boxes run the waiting events as real ones do.)
class Opening : public HeldDatabase {};

TEST_P(Opening, AFormWhoseOpeningFailsIsGoneAfterItsBoxAndTheMainWindowAnswersAKey) {
    const Case c = GetParam();
    m_watcher.stop();
    MDIZVS *main = MDIZVS::instance();
    main->show();
    QApplication::setActiveWindow(main);
    QApplication::processEvents();
    const QString production = folder->productionDb();
    if (c.hold == Hold::Damaged) {
        modCommon::CloseMainConnection();
        other.close();
        damage(production);
    }
    if (c.hold == Hold::Unopened)
        modCommon::CloseMainConnection();
    m_program = std::make_unique<OtherProgram>(production, c.hold);
    ASSERT_TRUE(m_program->start()) << m_program->output().constData();
    said.clear();

    // A form that opened is closed here; one that said something while it
    // opened must end by itself. A form hidden while its loop runs on is hung.
    // One whose loop runs after its opening said something stayed: its
    // showing is over (it is the modal window), and it was to end there.
    // Whatever else stays open (a window its opening showed) fails at the
    // deadline, instead of waiting for ctest's timeout.
    QPointer<QDialog> form;
    bool opened = false;
    bool hung = false;
    bool stayed = false;
    int hiddenTicks = 0;
    const QDeadlineTimer deadline(kLeftOpenAfterMs);
    const std::string toldWhileOpening = "the form's opening told a failure and the form did not end";
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!form)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (form->isVisible() && !said.shown().isEmpty() && modal == form) {
            stayed = true;
            failLeftOpen(form, toldWhileOpening + ": " + said.prompts().join(QStringLiteral(" | ")).toStdString());
        } else if (deadline.hasExpired() && (modal || form->isVisible())) {
            stayed = true;
            failLeftOpen(modal ? modal : form.data(), "the form's opening was still on the screen at the deadline");
        } else if (form->isVisible()) {
            hiddenTicks = 0;
            if (said.shown().isEmpty() && modal == form) {
                opened = true;
                endModal(form);
            }
        } else if (++hiddenTicks > 20 && !hung) {
            // Shown and ended past the form's own rules, so that its loop ends.
            hung = true;
            form->QDialog::setVisible(true);
            form->QDialog::done(QDialog::Rejected);
        }
    });
    watch.start(0);
    ShowWatch shows;
    zv::forms::showModal(c.form, main, [&](QDialog &d) {
        form = &d;
        d.installEventFilter(&shows);
    });
    watch.stop();
    EXPECT_TRUE(m_program->stop());

    EXPECT_FALSE(hung) << "the form was hidden and its loop ran on";
    EXPECT_FALSE(stayed);
    EXPECT_TRUE(form.isNull()) << "the form was not deleted";
    if (!opened) {
        EXPECT_EQ(said.shown().size(), 1) << said.prompts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(shows.shown, 0) << "the form whose opening failed was shown";
    }
    // What the one box said: a held file is in use, whoever meets it (the
    // form's open, its probe, its first reads); a damaged one is found by the
    // form's open (its probe's box is for a table or column missing).
    const FormDescription *described = describedForm(c.form);
    const bool probes = described && described->probe;
    if (probes)
        EXPECT_FALSE(opened) << "the form's opening did not read the file";
    if (!opened && said.shown().size() == 1) {
        const zv::ui::ShownMessage &box = shownBox(said, 0);
        if (c.hold == Hold::Damaged) {
            if (probes) {
                EXPECT_EQ(box.prompt, form_descriptions::kCorrupted);
                EXPECT_EQ(box.title, QStringLiteral("Error"));
                EXPECT_EQ(box.buttons, zv::ui::vbOKOnly + zv::ui::vbCritical);
            }
        } else {
            EXPECT_TRUE(box.prompt.endsWith(kInUseEnd)) << box.prompt.toStdString();
            EXPECT_EQ(box.title, QStringLiteral("Warning"));
            EXPECT_EQ(box.buttons, zv::ui::vbOKOnly + zv::ui::vbExclamation);
        }
    }
    if (c.hold != Hold::Damaged)
        EXPECT_EQ(modCommon::gDBPath, production) << "a held file made the program forget the production database";
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != main && (w->isVisible() || (w->windowHandle() && w->windowHandle()->isVisible())))
            ADD_FAILURE() << "a window is left: " << w->metaObject()->className() << " "
                          << w->windowTitle().toStdString();

    // Active again, as the window manager makes it once the form is gone.
    QApplication::setActiveWindow(main);
    said.clear();
    QTest::keyClick(main, Qt::Key_Escape);
    EXPECT_EQ(said.prompts(), QStringList{QStringLiteral("Do you want to exit from the Application?")})
        << "the main window did not answer";
    EXPECT_TRUE(main->isVisible());
    MDIZVS::releaseInstance();
}

// Every form the main window opens, made while another program holds the
// file (or it is damaged): making it reads nothing and says nothing. Its
// opening reads wait for its opening, run before it is shown, the one place
// where a failed opening ends the form.
class Making : public HeldDatabase {};

TEST_P(Making, AFormReadsNothingUntilItIsShown) {
    const Case c = GetParam();
    m_watcher.stop();
    if (c.hold == Hold::Damaged) {
        modCommon::CloseMainConnection();
        other.close();
        damage(folder->productionDb());
    }
    m_program = std::make_unique<OtherProgram>(folder->productionDb(), c.hold);
    ASSERT_TRUE(m_program->start()) << m_program->output().constData();
    said.clear();
    m_failures = 0;
    const std::unique_ptr<QDialog> form(zv::forms::createForm(c.form));
    ASSERT_TRUE(form);
    EXPECT_EQ(m_failures.load(), 0) << "the form read while it was made";
    EXPECT_TRUE(said.prompts().isEmpty()) << said.prompts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(m_program->stop());
}

std::vector<Case> cases() {
    // Every form the registry knows, as the program registers them.
    zv::forms::clearRegistry();
    zv::admin::registerForms();
    zv::masters::registerForms({});
    zv::activity::registerForms({});
    zv::reports::registerForms({});
    QStringList forms = zv::forms::registeredForms();
    zv::forms::clearRegistry();
    forms.sort();
    std::vector<Case> all;
    for (const QString &f : forms)
        for (Hold h : {Hold::Exclusive, Hold::Writer, Hold::LongRead, Hold::BusyWriter, Hold::Damaged})
            all.push_back({f, h});
    return all;
}

std::string caseName(const ::testing::TestParamInfo<Case> &info) {
    return info.param.form.toStdString() + "_" + holdName(info.param.hold);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, HeldDatabase, ::testing::ValuesIn(cases()), caseName);

std::vector<Case> heldOrDamaged() {
    std::vector<Case> some;
    for (const Case &c : cases())
        if (c.hold == Hold::Exclusive || c.hold == Hold::Damaged)
            some.push_back(c);
    return some;
}

// The openings meet a hold in their reads, and in their open as well.
std::vector<Case> openingCases() {
    std::vector<Case> some;
    for (const Case &c : heldOrDamaged()) {
        some.push_back(c);
        if (c.hold == Hold::Exclusive)
            some.push_back({c.form, Hold::Unopened});
    }
    return some;
}

INSTANTIATE_TEST_SUITE_P(EveryForm, Opening, ::testing::ValuesIn(openingCases()), caseName);
INSTANTIATE_TEST_SUITE_P(EveryForm, Making, ::testing::ValuesIn(heldOrDamaged()), caseName);

} // namespace
