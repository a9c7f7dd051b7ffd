// Seeded random key sequences on every registered data form, as a user types
// them: F1 to F12 plain, with Alt, with Shift, a few Ctrl keys, Esc, Return,
// Tab, arrows, letters and digits, the close box and a double-click on a
// grid's row. Every box, question, general filter and password prompt is
// answered with a button chosen by the sequence. After every step:
//
// - no box tells a programming error, and nothing reached the application's
//   last net;
// - mode and toolbars agree: an edit is open exactly when the footer's Ok and
//   Cancel show; while it is open Add, Select and Exit are not offered; in
//   view Exit is;
// - an open edit of a stored row holds its row lock, and no lock is held
//   without an open edit;
// - Esc and the close box ask the save question exactly when an edit is open;
// - a key that stands for a toolbar button (a header or footer hot key, or a
//   form's own key for a header button) the toolbars did not offer before it
//   changes nothing the form shows and shows no box.
//
// A line shown read-only (the activity master's line view) is no edit: it
// holds no lock and asks nothing, and its Ok or Cancel leaves it. The report
// filters and the administration windows get the same keys and keep the
// first two rules, and no window a key opens stays open.
//
// Each sequence starts from the same files, so a failing one is played again
// while it is shrunk to a short sequence of the same fault. The seeds are
// fixed: every machine plays the same keys. ZV_KEYSEQ_RUNS=N plays N
// sequences a data form (a third as many on the other windows) instead of
// the default dozen.
#include "activity/ActivityForms.h"
#include "core/AdminForms.h"
#include "core/FormRegistry.h"
#include "core/frmCheckPswd.h"
#include "framework/DataForm.h"
#include "framework/HeaderDetailForm.h"
#include "masters/MasterForms.h"
#include "platform/report/FrmReportViewer.h"
#include "reports/ReportForms.h"
#include "platform/ui/Application.h"
#include "platform/ui/VbKeys.h"
#include "support/FormActions.h"
#include "support/FormState.h"
#include "support/Modal.h"
#include "DataForms.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using zv::fw::DataForm;
using zv::fw::DetailMode;
using zv::fw::HeaderDetailForm;
using zv::fw::Mode;

// ------------------------------------------------------------------ keys

enum class Act { Key, Close, DoubleClick };

struct KeyDef {
    QString name;
    Act act = Act::Key;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers mods = Qt::NoModifier;
};

// The keys a sequence draws from, in groups with the weight of each group:
// the toolbars' keys most often, so that the modes are reached and left.
struct KeyGroup {
    int weight;
    std::vector<KeyDef> keys;
};

const std::vector<KeyGroup> &keyGroups() {
    static const std::vector<KeyGroup> groups = [] {
        auto fkeys = [](const char *prefix, Qt::KeyboardModifiers mods) {
            std::vector<KeyDef> keys;
            for (int i = 0; i < 12; ++i)
                keys.push_back({QString::fromLatin1(prefix) + QStringLiteral("F%1").arg(i + 1), Act::Key,
                                Qt::Key(Qt::Key_F1 + i), mods});
            return keys;
        };
        std::vector<KeyDef> letters, digits;
        for (char c = 'a'; c <= 'z'; ++c)
            letters.push_back({QString(QLatin1Char(c)), Act::Key, Qt::Key(Qt::Key_A + (c - 'a'))});
        for (char c = '0'; c <= '9'; ++c)
            digits.push_back({QString(QLatin1Char(c)), Act::Key, Qt::Key(Qt::Key_0 + (c - '0'))});
        return std::vector<KeyGroup>{
            {40, fkeys("", Qt::NoModifier)},
            {10, fkeys("Alt+", Qt::AltModifier)},
            {6, fkeys("Shift+", Qt::ShiftModifier)},
            {3,
             {{"Ctrl+F1", Act::Key, Qt::Key_F1, Qt::ControlModifier},
              {"Ctrl+F", Act::Key, Qt::Key_F, Qt::ControlModifier},
              {"Ctrl+Home", Act::Key, Qt::Key_Home, Qt::ControlModifier}}},
            {2, {{"Esc", Act::Key, Qt::Key_Escape}}},
            {1, {{"Close", Act::Close}}},
            {5, {{"Return", Act::Key, Qt::Key_Return}}},
            {5, {{"Tab", Act::Key, Qt::Key_Tab}, {"Shift+Tab", Act::Key, Qt::Key_Backtab, Qt::ShiftModifier}}},
            {8,
             {{"Up", Act::Key, Qt::Key_Up},
              {"Down", Act::Key, Qt::Key_Down},
              {"Left", Act::Key, Qt::Key_Left},
              {"Right", Act::Key, Qt::Key_Right},
              {"Home", Act::Key, Qt::Key_Home},
              {"End", Act::Key, Qt::Key_End}}},
            {2, {{"Space", Act::Key, Qt::Key_Space}, {"Backspace", Act::Key, Qt::Key_Backspace}}},
            {12, letters},
            {4, digits},
            {3, {{"DblClick", Act::DoubleClick}}},
        };
    }();
    return groups;
}

const KeyDef *keyNamed(const QString &name) {
    for (const KeyGroup &g : keyGroups())
        for (const KeyDef &k : g.keys)
            if (k.name == name)
                return &k;
    return nullptr;
}

// One step: a key and the pick that answers whatever the key opens. Every box
// gets its button number pick (modulo its buttons: 0 is Yes or OK); the
// general filter chooses its row unless pick % 4 == 3; the password prompt
// gets the administrator's password unless pick % 3 == 2, then Esc.
struct Step {
    const KeyDef *key = nullptr;
    int pick = 0;
};
using Steps = std::vector<Step>;

QString text(const Steps &steps) {
    QStringList out;
    for (const Step &s : steps)
        out << (s.pick ? s.key->name + QStringLiteral("/%1").arg(s.pick) : s.key->name);
    return out.join(QLatin1Char(' '));
}

// "F8 F3 a Alt+F2 F4/1": keys by name, a pick after a slash.
Steps parse(const QString &sequence) {
    Steps steps;
    for (const QString &word : sequence.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList parts = word.split(QLatin1Char('/'));
        const KeyDef *k = keyNamed(parts.at(0));
        EXPECT_NE(k, nullptr) << "no key named " << parts.at(0).toStdString();
        if (k)
            steps.push_back({k, parts.size() > 1 ? parts.at(1).toInt() : 0});
    }
    return steps;
}

// A seed of the form's own: FNV-1a of its name, the same on every machine.
std::uint32_t seedOf(const QString &form, int run) {
    std::uint32_t h = 2166136261u;
    for (const char c : form.toStdString())
        h = (h ^ std::uint8_t(c)) * 16777619u;
    return h + std::uint32_t(run) * 7919u;
}

// The keys a form names as its own for a header button beside the hot keys
// (the activity master's Alt+F2) are a group of their own, drawn as often as
// two or three hot keys. Left to their modifier's group, one came so seldom
// while an edit held typed text that a dozen sequences never saw such a key
// act where its button was not offered.
constexpr int kOwnKeysWeight = 8;

// mt19937's numbers are the same everywhere; the standard distributions are not.
// A form without keys of its own gets the same keys from a seed as before.
Steps generate(std::uint32_t seed, const std::vector<const KeyDef *> &ownKeys) {
    std::mt19937 rng(seed);
    int total = ownKeys.empty() ? 0 : kOwnKeysWeight;
    for (const KeyGroup &g : keyGroups())
        total += g.weight;
    const int length = 60 + int(rng() % 61);
    Steps steps;
    for (int i = 0; i < length; ++i) {
        int w = int(rng() % std::uint32_t(total));
        const KeyDef *k = nullptr;
        for (const KeyGroup &g : keyGroups()) {
            if (w < g.weight) {
                k = &g.keys.at(rng() % g.keys.size());
                break;
            }
            w -= g.weight;
        }
        if (!k)
            k = ownKeys.at(rng() % ownKeys.size());
        steps.push_back({k, int(rng() % 6)});
    }
    // The form is left at the end, by the close box or Esc.
    steps.push_back({keyNamed(rng() % 2 ? QStringLiteral("Close") : QStringLiteral("Esc")), int(rng() % 6)});
    return steps;
}

int runsPerForm() {
    const int n = qEnvironmentVariableIntValue("ZV_KEYSEQ_RUNS");
    return n > 0 ? n : 12;
}

// ------------------------------------------------------------------ the forms

// The keys of the form's own that stand for a header button, as the form
// made from the registry names them.
std::vector<const KeyDef *> ownKeysOf(const QString &name) {
    std::vector<const KeyDef *> keys;
    const std::unique_ptr<QDialog> made(zv::forms::createForm(name));
    const auto *form = qobject_cast<const DataForm *>(made.get());
    if (!form)
        return keys;
    for (const KeyGroup &g : keyGroups())
        for (const KeyDef &k : g.keys)
            if (k.act == Act::Key &&
                !form->ownHeaderKey(zv::ui::vbKeyCodeFromQt(k.key, k.mods), zv::ui::vbShiftFromQt(k.mods)).isEmpty())
                keys.push_back(&k);
    return keys;
}

// Which edits change a stored row and so hold its lock while open: Modify of
// a row that was shown (not one that Add began), and a line's modify, where
// the form's description has such an edit with the row it locks.
struct LockRule {
    bool modify = false;
    bool lineModify = false;
};

std::optional<LockRule> lockRuleOf(const QString &name) {
    const FormDescription *d = describedForm(name);
    if (!d)
        return std::nullopt;
    LockRule rule;
    for (const Edit &e : d->edits) {
        if (!e.row.table)
            continue;
        rule.modify = rule.modify || e.keys.contains(Qt::Key_F3);
        rule.lineModify = rule.lineModify || e.keys.contains(Qt::Key_F6);
    }
    return rule;
}

// The texts of the program's programming errors (its std::logic_error throws).
const QStringList kProgrammingErrors = {
    QStringLiteral("A row lock was asked for while the open edit keeps one."),
    QStringLiteral("A row lock was kept without an open edit to end it."),
    QStringLiteral("no picker cells without a frequency rule"),
};

const QString kSaveQuestion = QStringLiteral("Do you want to save the changes you");
const QString kLineView = QStringLiteral("View Schedule Details");

bool offered(const QAction *a) { return a && a->isVisible() && a->isEnabled(); }

// Whether the key stands for a toolbar button of the form and none of the
// buttons it stands for is offered: on its toolbar, enabled and visible, as
// the hot keys ask.
bool standsForUnoffered(const DataForm &form, const KeyDef &k) {
    if (k.act != Act::Key)
        return false;
    const auto buttons = form.buttonsOfKey(zv::ui::vbKeyCodeFromQt(k.key, k.mods), zv::ui::vbShiftFromQt(k.mods));
    const auto offers = [](const QString &key, const QAction *a) {
        return !key.isEmpty() && a && a->isVisible() && zv::fw::isButtonEnabled(a);
    };
    const bool standsForOne = !buttons.header.isEmpty() || !buttons.footer.isEmpty();
    return standsForOne && !offers(buttons.header, form.headerButton(buttons.header)) &&
           !offers(buttons.footer, form.footerButton(buttons.footer));
}

// What the form shows of its state after a step.
struct FormSeen {
    bool lineView = false;   // a line shown read-only
    bool edit = false;       // an edit is open
    Mode mode = Mode::None;
    DetailMode detail = DetailMode::None;
    bool locked = false;
};

FormSeen seen(const DataForm &form) {
    FormSeen s;
    s.mode = form.mode();
    if (const auto *hd = qobject_cast<const HeaderDetailForm *>(&form))
        s.detail = hd->detailMode();
    for (const QGroupBox *frame : form.findChildren<QGroupBox *>())
        if (frame->isVisible() && frame->title() == kLineView)
            s.lineView = true;
    s.edit = !s.lineView && (s.mode == Mode::Add || s.mode == Mode::Modify || s.detail != DetailMode::None);
    s.locked = form.rowLocked();
    return s;
}

// The first broken rule of a play: at which step, what kind (a shrunk
// sequence keeps the kind), and what was seen.
struct Violation {
    int step = -1;
    std::string kind;
    std::string detail;
};

// ------------------------------------------------------------------ the fixture

class KeySequences : public RegisteredDataForms {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(RegisteredDataForms::SetUp());
        // Rows for every key to act on: a company, a line of the activity, a
        // second employee free to manage.
        insert("INSERT INTO Cmpny_Mast (Sys_Cmpny_Num, Cmpny_Name, City) VALUES (1, 'Acme', 'Pune')");
        other.execute("UPDATE Cmpny_Mast SET Sys_Lock_Num = Sys_Cmpny_Num");
        insert("INSERT INTO Actvty_Mast_Det (Sys_Actvty_Num, Sys_Dept_Num, Sys_Emp_Num, Start_Date, End_Date, "
               "Sys_Const_Num, Assign_By) VALUES (5, 1, 7, '2026-11-09', '2026-11-30', 14, 0)");
        insert("INSERT INTO Emp_Mast (Sys_Emp_Num, Emp_Num, Emp_Name, Sys_Desg_Num, Sys_Dept_Num, Emp_Shrt_Name) "
               "VALUES (9, 'E009', 'MEERA NAIR', 1, 1, 'MEERA')");
        other.close();
        for (const QString &file : {folder->productionDb(), folder->systemDb()})
            ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".pristine")));
        // The report files, for the report forms' Ok.
        const QDir shipped(QStringLiteral(ZV_SOURCE_DIR) + QStringLiteral("/resources/Reports"));
        for (const QString &f : shipped.entryList({QStringLiteral("*.rpt")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(shipped.filePath(f), folder->file(QStringLiteral("Reports/") + f)));
        // Every window the registry makes, the report viewer shown to nobody
        // and its print dialogs refused. A folder typed as a relative path
        // lies in the program folder, which goes with the test.
        answers.viewer.modal = [](zv::report::FrmReportViewer &) {};
        // The employee selection: an employee of the file, or nothing.
        answers.chooser = [this](const zv::fw::SelectionRequest &r) {
            if (m_pick % 2)
                return QString();
            return r.returnMode == 1 ? QStringLiteral("'7'") : QStringLiteral("7");
        };
        answers.viewer.printDialog = [](zv::report::PrintDialog, QPrinter &) { return false; };
        zv::forms::clearRegistry();
        zv::admin::registerForms();
        zv::masters::registerForms(answers.forms());
        zv::activity::registerForms(answers.forms());
        zv::reports::registerForms(answers.forms());
        m_workingDir = QDir::currentPath();
        QDir::setCurrent(folder->path());
        modCommon::setEndProgramHandler([this] { m_net << QStringLiteral("the program ended"); });

        // The filter chooses the row the played form's description chooses.
        answers.filter = [this](const QString &screenKey) {
            const QStringList row = filterAnswer(m_playing);
            if (row.isEmpty()) {
                m_unknown << QStringLiteral("the general filter's screen key ") + screenKey +
                                 QStringLiteral(": no edit, lock key or grid view of the form's description chooses a row");
                return QStringList{QString(), QString()};
            }
            return m_pick % 4 == 3 ? QStringList{QString(), QString()} : row;
        };
        messages.setAnswerer([this](const zv::ui::ShownMessage &box) {
            const QList<int> buttons = zv::ui::boxButtons(box.buttons);
            return buttons.at(m_pick % buttons.size());
        });
        zv::ui::Application::setNetObserver([this](const QString &what) { m_net << what; });
        QObject::connect(&m_watcher, &QTimer::timeout, [this] { answerModal(); });
        m_watcher.start(0);
    }
    void TearDown() override {
        m_watcher.stop();
        m_form.reset();
        modCommon::setEndProgramHandler({});
        QDir::setCurrent(m_workingDir);
        zv::ui::Application::setNetObserver([](const QString &what) {
            ADD_FAILURE() << "a failure reached the application's net: " << what.toStdString();
        });
        other.open(folder->productionDb());
        RegisteredDataForms::TearDown();
    }

    // The files as SetUp left them, and the program as it logged in.
    void freshStart() {
        modCommon::ResetState();
        modCommon::setAppPath(folder->path());
        modCommon::gDBPath = folder->productionDb();
        for (const QString &file : {folder->productionDb(), folder->systemDb()}) {
            QFile::remove(file);
            ASSERT_TRUE(QFile::copy(file + QStringLiteral(".pristine"), file));
        }
        modCommon::OpenDatabase();
        ASSERT_TRUE(modCommon::MainConnectionIsOpen());
        modCommon::gIsAdmin = true;
    }

    // A window a step opened, answered from inside its loop by the step's pick.
    void answerModal() {
        QWidget *w = QApplication::activeModalWidget();
        // The busy window of long work goes when the work ends.
        if (!w || w == m_form.get() || w->property("zvAnswered").toBool() ||
            w->objectName() == QLatin1String("BusyWindow"))
            return;
        w->setProperty("zvAnswered", true);
        if (auto *prompt = qobject_cast<frmCheckPswd *>(w)) {
            // Given up, the prompt asks whether to leave it: Yes, so that it goes.
            const int pick = std::exchange(m_pick, 0);
            if (pick % 3 != 2)
                QTest::keyClicks(prompt->txtPassword, QStringLiteral("admin"));
            QTest::keyClick(prompt->txtPassword, pick % 3 != 2 ? Qt::Key_Return : Qt::Key_Escape);
            m_pick = pick;
        } else {
            // A data form opens no other window; another may (a calendar, a
            // report's), which Esc leaves, Yes to whatever it asks then.
            if (qobject_cast<DataForm *>(m_form.get()))
                m_unknown << QStringLiteral("a window ") + QString::fromStdString(windowName(w));
            const int pick = std::exchange(m_pick, 0);
            QWidget *target = QApplication::focusWidget();
            QTest::keyClick(target && target->window() == w ? target : w, Qt::Key_Escape);
            m_pick = pick;
        }
        failIfLeftOpen(w, "window a key opened");
    }

    // The step as the user makes it, where the keyboard is.
    void perform(const KeyDef &k) {
        QDialog &form = *m_form;
        switch (k.act) {
        case Act::Close:
            form.close();
            return;
        case Act::DoubleClick:
            for (QAbstractItemView *grid : form.findChildren<QAbstractItemView *>()) {
                if (grid->window() != &form || !grid->isVisible() || !grid->isEnabled() || !grid->model() ||
                    grid->model()->rowCount() < 1 || qobject_cast<QComboBox *>(grid->parentWidget()))
                    continue;
                // The current row (the first without one), in its first column on view.
                const int row = grid->currentIndex().isValid() ? grid->currentIndex().row() : 0;
                for (int column = 0; column < grid->model()->columnCount(); ++column) {
                    const QRect cell = grid->visualRect(grid->model()->index(row, column));
                    if (cell.isValid() && grid->viewport()->rect().contains(cell.center())) {
                        // The first press of a double-click is a click.
                        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                        return;
                    }
                }
            }
            return;
        case Act::Key:
            if (QWidget *popup = QApplication::activePopupWidget()) {
                QWidget *target = QApplication::focusWidget();
                QTest::keyClick(target && target->window() == popup ? target : popup, k.key, k.mods);
            } else {
                key(form, k.key, k.mods);
            }
            return;
        }
    }

    // The window made and shown as the main window shows it.
    bool open(const QString &name) {
        m_form.reset();
        QPointer<QDialog> created = zv::forms::createForm(name);
        if (!created)
            return false;
        m_form.reset(created.data());
        m_form->setAttribute(Qt::WA_DeleteOnClose, false);
        showForm(*m_form);
        return true;
    }

    // Plays the steps on a fresh window over the fresh files; the first broken
    // rule, if any. A window that closes before the last step is opened again,
    // as the user would, and the steps go on. The rules of modes, toolbars and
    // locks are the data forms'; every window keeps the others.
    std::optional<Violation> play(const QString &name, const Steps &steps) {
        freshStart();
        if (::testing::Test::HasFatalFailure())
            return Violation{-1, "setup", "the production file did not open"};
        m_playing = name;
        m_pick = 0;
        messages.clear();
        m_net.clear();
        m_unknown.clear();
        m_reached.clear();
        const LockRule rule = lockRuleOf(name).value_or(LockRule{});
        DataForm *data = nullptr;
        bool fromAdd = false;
        std::optional<Violation> found;
        for (int i = 0; i < int(steps.size()) && !found; ++i) {
            if (!m_form || !m_form->isVisible()) {
                m_pick = 0;
                messages.clear();
                if (!open(name))
                    return Violation{i, "setup", "not registered"};
                data = qobject_cast<DataForm *>(m_form.get());
                fromAdd = false;
                // Its opening is checked as the step that follows it.
                if ((found = afterStep(i, nullptr, data, rule, false, false))) {
                    found->detail = "on opening: " + found->detail;
                    break;
                }
                if (!m_form->isVisible())
                    return Violation{i, "setup", "the form did not open"};
            }
            const Step &step = steps[size_t(i)];
            const FormSeen before = data ? seen(*data) : FormSeen{};
            m_pick = step.pick;
            messages.clear();
            const bool atForm = !QApplication::activePopupWidget();
            // A key of a button not offered: what the form showed, to compare.
            std::optional<QStringList> unoffered;
            if (data && atForm && data->isVisible() && standsForUnoffered(*data, *step.key))
                unoffered = formShows(*data, true);
            perform(*step.key);
            QCoreApplication::processEvents();
            if (data && data->mode() == Mode::Add)
                fromAdd = true;
            else if (data && data->mode() != Mode::Modify && !seen(*data).edit)
                fromAdd = false;
            const bool leaving =
                atForm && (step.key->act == Act::Close || step.key->name == QLatin1String("Esc"));
            found = afterStep(i, &before, data, rule, fromAdd, leaving);
            if (!found && unoffered)
                found = unofferedKeyChangedNothing(i, *data, *unoffered);
            if (const FormSeen now = data ? seen(*data) : FormSeen{}; now.edit)
                m_reached.insert(now.locked ? Reached::LockedEdit : Reached::Edit);
        }
        if (m_form && m_form->isVisible())
            m_form->done(QDialog::Rejected);
        m_form.reset();
        return found;
    }

    // The rules after step i (-1: the opening).
    std::optional<Violation> afterStep(int i, const FormSeen *before, DataForm *data, const LockRule &rule,
                                       bool fromAdd, bool leaving) {
        auto v = [&](std::string kind, std::string detail) { return Violation{i, std::move(kind), std::move(detail)}; };
        const QStringList prompts = messages.prompts();
        for (const QString &p : prompts)
            for (const QString &e : kProgrammingErrors)
                if (p.contains(e))
                    return v("programming error", "a box told: " + p.toStdString());
        if (!m_net.isEmpty())
            return v("last net", m_net.join(QStringLiteral(" | ")).toStdString());
        if (!m_unknown.isEmpty())
            return v("unanswered", m_unknown.join(QStringLiteral(" | ")).toStdString());
        if (!data)
            return std::nullopt;
        DataForm &form = *data;
        const bool asked = std::any_of(prompts.begin(), prompts.end(),
                                       [](const QString &p) { return p.startsWith(kSaveQuestion); });
        if (leaving && before) {
            if (asked && !before->edit)
                return v("save question without an edit",
                         std::string(before->lineView ? "a line shown read-only" : "no edit open") +
                             ", and leaving asked: " + prompts.join(QStringLiteral(" | ")).toStdString());
            if (!asked && before->edit)
                return v("no save question in an edit", "an edit was open and leaving asked nothing: " +
                                                            prompts.join(QStringLiteral(" | ")).toStdString());
        }
        const FormSeen now = seen(form);
        if (!form.isVisible()) {
            if (now.locked)
                return v("lock without an edit", "the form closed holding a row lock");
            return std::nullopt;
        }
        const auto state = [&] {
            return QStringLiteral("mode %1, line %2%3%4; header:").arg(int(now.mode)).arg(int(now.detail))
                       .arg(now.lineView ? QStringLiteral(", line view") : QString())
                       .arg(now.locked ? QStringLiteral(", locked") : QString()) +
                   offeredKeys(form);
        };
        const bool ok = form.footerButton(QStringLiteral("Ok")) && form.footerButton(QStringLiteral("Ok"))->isVisible();
        const bool cancel =
            form.footerButton(QStringLiteral("Cancel")) && form.footerButton(QStringLiteral("Cancel"))->isVisible();
        if (now.lineView) {
            if (now.locked)
                return v("lock without an edit", "a line shown read-only holds a row lock; " + state().toStdString());
            if (!offered(form.footerButton(QStringLiteral("Ok"))) && !offered(form.footerButton(QStringLiteral("Cancel"))))
                return v("line view without a way out", "neither Ok nor Cancel is offered; " + state().toStdString());
            return std::nullopt;
        }
        if (now.edit && !(ok && cancel))
            return v("edit without Ok and Cancel", "an edit is open and Ok or Cancel is hidden; " + state().toStdString());
        if (!now.edit && (ok || cancel))
            return v("Ok and Cancel without an edit", "no edit is open and Ok or Cancel shows; " + state().toStdString());
        if (now.edit)
            for (const char *k : {"Add", "Select", "Exit"})
                if (offered(form.headerButton(QString::fromLatin1(k))))
                    return v(std::string(k) + " offered in an edit", "an edit is open; " + state().toStdString());
        if (!now.edit && !offered(form.headerButton(QStringLiteral("Exit"))))
            return v("Exit not offered in view", "no edit is open; " + state().toStdString());
        if (!now.edit && now.locked)
            return v("lock without an edit", "no edit is open; " + state().toStdString());
        const bool stored = (rule.modify && now.mode == Mode::Modify && !fromAdd) ||
                            (rule.lineModify && now.detail == DetailMode::DetailModify);
        if (now.edit && stored && !now.locked)
            return v("edit of a stored row without its lock", "the edit holds no row lock; " + state().toStdString());
        return std::nullopt;
    }

    // After a key whose button was not offered: no box, and the form as it was.
    std::optional<Violation> unofferedKeyChangedNothing(int i, const DataForm &form, const QStringList &before) {
        if (!messages.prompts().isEmpty())
            return Violation{i, "a key not offered showed a box", messages.prompts().join(QStringLiteral(" | ")).toStdString()};
        if (!form.isVisible())
            return Violation{i, "a key not offered changed the form", "the form closed"};
        if (const QStringList now = formShows(form, true); now != before)
            return Violation{i, "a key not offered changed the form", "\n" + whatChanged(before, now)};
        return std::nullopt;
    }

    static QString offeredKeys(const zv::fw::FormBase &form) {
        QString out;
        for (QAction *a : form.tbHeader->actions())
            if (offered(a) && !a->objectName().isEmpty())
                out += QLatin1Char(' ') + a->objectName();
        return out;
    }

    // A shorter sequence that breaks the same rule: chunks, then single
    // steps, left out while it still does; then each pick made 0 where it can.
    Steps shrink(const QString &name, Steps steps, const Violation &first) {
        const std::string kind = first.kind;
        steps.resize(size_t(first.step) + 1);
        int plays = 0;
        auto fails = [&](const Steps &candidate, Steps &cut) {
            if (candidate.empty() || ++plays > kShrinkPlays)
                return false;
            const auto v = play(name, candidate);
            if (!v || v->kind != kind || v->step < 0)
                return false;
            cut.assign(candidate.begin(), candidate.begin() + v->step + 1);
            return true;
        };
        for (size_t chunk = steps.size() / 2; chunk >= 1; chunk /= 2) {
            bool removed = true;
            while (removed) {
                removed = false;
                for (size_t at = 0; at < steps.size(); at += chunk) {
                    Steps candidate = steps;
                    candidate.erase(candidate.begin() + long(at), candidate.begin() + long(std::min(at + chunk, steps.size())));
                    Steps cut;
                    if (fails(candidate, cut)) {
                        steps = cut;
                        removed = true;
                        break;
                    }
                }
            }
            if (chunk == 1)
                break;
        }
        for (Step &s : steps) {
            if (s.pick == 0)
                continue;
            Steps candidate = steps;
            candidate[size_t(&s - steps.data())].pick = 0;
            Steps cut;
            if (fails(candidate, cut) && cut.size() == steps.size())
                s.pick = 0;
        }
        return steps;
    }

    static constexpr int kShrinkPlays = 400;
    std::unique_ptr<QDialog> m_form;
    QString m_workingDir;
    QString m_playing;   // the window the steps are played on
    int m_pick = 0;
    QStringList m_net;
    QStringList m_unknown;
    enum class Reached { Edit, LockedEdit };
    std::set<Reached> m_reached;   // what the last play's edits were
    QTimer m_watcher;
};

std::string describe(const QString &form, const Steps &steps, const Violation &v) {
    return form.toStdString() + ": " + v.kind + " at step " + std::to_string(v.step + 1) + " (" +
           (v.step >= 0 ? steps.at(size_t(v.step)).key->name.toStdString() : std::string("opening")) + "): " + v.detail;
}

// ------------------------------------------------------------------ the random run

std::vector<QString> dataForms() {
    zv::forms::clearRegistry();
    zv::masters::registerForms({});
    zv::activity::registerForms({});
    std::vector<QString> forms;
    for (const QString &name : zv::forms::registeredForms()) {
        std::unique_ptr<QDialog> probe(zv::forms::createForm(name));
        if (qobject_cast<DataForm *>(probe.get()))
            forms.push_back(name);
    }
    zv::forms::clearRegistry();
    std::sort(forms.begin(), forms.end());
    return forms;
}

// The windows the registry makes beside the data forms: the report filters
// and the administration windows.
std::vector<QString> otherWindows() {
    zv::forms::clearRegistry();
    zv::admin::registerForms();
    zv::reports::registerForms({});
    std::vector<QString> windows;
    for (const QString &name : zv::forms::registeredForms())
        windows.push_back(name);
    zv::forms::clearRegistry();
    std::sort(windows.begin(), windows.end());
    return windows;
}

class RandomKeys : public KeySequences, public ::testing::WithParamInterface<QString> {
protected:
    // Plays the window's seeded sequences; each that breaks a rule fails,
    // the first of each kind shrunk. What their edits were.
    std::set<Reached> playRuns(const QString &name, int runs) {
        std::set<std::string> told;
        std::set<Reached> reached;
        const std::vector<const KeyDef *> ownKeys = ownKeysOf(name);
        for (int run = 0; run < runs; ++run) {
            const std::uint32_t seed = seedOf(name, run);
            const Steps steps = generate(seed, ownKeys);
            const auto v = play(name, steps);
            if (HasFatalFailure())
                break;
            reached.insert(m_reached.begin(), m_reached.end());
            if (!v)
                continue;
            if (!told.insert(v->kind).second) {
                ADD_FAILURE() << "run " << run << ", seed " << seed << ": " << describe(name, steps, *v);
                continue;
            }
            const Steps shortest = shrink(name, steps, *v);
            const auto again = play(name, shortest);
            ADD_FAILURE() << "run " << run << ", seed " << seed << ": " << describe(name, steps, *v)
                          << "\n  played: " << text(Steps(steps.begin(), steps.begin() + v->step + 1)).toStdString()
                          << "\n  shortest: " << text(shortest).toStdString()
                          << (again ? "\n  " + describe(name, shortest, *again) : std::string());
        }
        return reached;
    }
};

TEST_P(RandomKeys, KeepModeToolbarsAndLocksInStep) {
    const QString name = GetParam();
    const std::set<Reached> reached = playRuns(name, runsPerForm());
    // The keys opened the form's edits, so the rules above were tried on them.
    EXPECT_TRUE(reached.count(Reached::Edit) || reached.count(Reached::LockedEdit)) << "no edit was opened";
    if (lockRuleOf(name).value_or(LockRule{}).modify)
        EXPECT_TRUE(reached.count(Reached::LockedEdit)) << "no edit holding its row lock was opened";
}

INSTANTIATE_TEST_SUITE_P(EveryDataForm, RandomKeys, ::testing::ValuesIn(dataForms()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

class OtherWindows : public RandomKeys {};

// A report filter or an administration window under the same keys: no
// programming error, nothing at the last net, no window left open.
TEST_P(OtherWindows, TellNoProgrammingErrorAndLeaveNoWindowOpen) {
    playRuns(GetParam(), std::max(1, runsPerForm() / 3));
}

INSTANTIATE_TEST_SUITE_P(EveryOtherWindow, OtherWindows, ::testing::ValuesIn(otherWindows()),
                         [](const ::testing::TestParamInfo<QString> &info) { return info.param.toStdString(); });

// Every registered data form has its lock rule, read from its description.
TEST_F(KeySequences, EveryDataFormHasItsLockRule) {
    for (const QString &name : dataForms())
        EXPECT_TRUE(lockRuleOf(name)) << name.toStdString();
}

// ------------------------------------------------------------------ the sequences found

struct Found {
    const char *label;
    QString form;
    QString steps;
};
void PrintTo(const Found &f, std::ostream *os) { *os << f.label; }

// Each the shortest sequence of a fault the random run found (its seed in the
// comment), played on the same fresh file.
const Found kFound[] = {
    // 2429234206: Alt+F2 refreshes during Modify; the toolbars go back to view
    // while the edit stays open with its lock, and Modify, Delete or Select
    // then ask for a second lock.
    {"ActivityAltF2InModify", "frmActvtyMast", "F8 F3 Alt+F2"},
    // 2429218368: a double-click (or Return) on a line shows it read-only, and
    // the close box then asks the save question.
    {"ActivityLineViewByReturn", "frmActvtyMast", "F8 Return Close"},
    {"ActivityLineViewByDoubleClick", "frmActvtyMast", "F8 DblClick Close"},
    // 1725004686: a line entry on a shown mapping is a Modify without the
    // mapping's row lock.
    {"MappingLineOnAShownMapping", "frmEmpMngrAssgn", "F8 F5"},
    // 2429281720: the lines' grid, filled again as Modify opens, offered its
    // row's DetailDelete inside the edit, which then asked for a second lock.
    {"ActivityLineButtonsInModify", "frmActvtyMast", "F8 F5 Esc/1 F3 F7"},
    // 2429265882: Alt+F2 acting where Refresh is not offered reads the stored
    // activity over what Modify had typed; mode, toolbars and lock stay as
    // they were.
    {"ActivityTypedTextAtAltF2", "frmActvtyMast", "F8 F3 9 Alt+F2"},
};

class FoundSequences : public KeySequences, public ::testing::WithParamInterface<Found> {};

TEST_P(FoundSequences, KeepModeToolbarsAndLocksInStep) {
    const Found &f = GetParam();
    const Steps steps = parse(f.steps);
    ASSERT_FALSE(steps.empty());
    if (const auto v = play(f.form, steps))
        ADD_FAILURE() << describe(f.form, steps, *v);
}

INSTANTIATE_TEST_SUITE_P(DataForms, FoundSequences, ::testing::ValuesIn(kFound),
                         [](const ::testing::TestParamInfo<Found> &info) { return std::string(info.param.label); });

} // namespace
