#include "platform/help/Help.h"
#include "platform/help/HelpWindow.h"
#include "platform/ui/MessageService.h"
#include "support/ShownBox.h"
#include <QFile>
#include <QHelpContentModel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTreeView>
#include <QWidget>
#include <QXmlStreamReader>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace zv;

namespace {

const QString kHelpFile = QStringLiteral(ZV_HELP_FILE);

class HelpTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (help::currentWindow())
            delete help::currentWindow();
    }
    ui::ScriptedMessageService messages;
};

// A help window of the module, with the built help file.
std::unique_ptr<help::HelpWindow> loadedWindow() {
    std::unique_ptr<help::HelpWindow> window(help::createWindow(nullptr));
    if (!window)
        ADD_FAILURE() << "help module not loaded: " << help::helpModule().toStdString();
    else if (!window->load(kHelpFile))
        ADD_FAILURE() << "built help file: " << kHelpFile.toStdString();
    else
        return window;
    return nullptr;
}

TEST_F(HelpTest, EveryFormsTopicIsAPageOfTheBuiltHelpFile) {
    const auto window = loadedWindow();
    ASSERT_TRUE(window);
    const QStringList forms = help::formsWithTopics();
    EXPECT_GE(forms.size(), 26);
    for (const QString &form : forms) {
        const QString topic = help::topicOfForm(form);
        const QUrl url = window->topicUrl(topic);
        EXPECT_TRUE(url.isValid()) << form.toStdString() << " -> " << topic.toStdString();
        EXPECT_FALSE(window->browser()->loadResource(QTextDocument::HtmlResource, url).toByteArray().isEmpty())
            << topic.toStdString();
    }
    EXPECT_TRUE(help::topicOfForm("frmImgList").isEmpty());
}

TEST_F(HelpTest, TopicsResolveWhateverTheirSeparatorsAndCase) {
    const auto window = loadedWindow();
    ASSERT_TRUE(window);
    const struct {
        const char *topic;
        const char *page;
    } cases[] = {
        {"Html\\Department.htm", "/Html/Department.htm"},
        {"HTML\\ActivityMaster.htm", "/Html/ActivityMaster.htm"},
        {"HTML\\Holiday.htm", "/Html/Holiday.htm"},
        {"Html/EmployeeMaster.htm", "/Html/EmployeeMaster.htm"},
        {"Html\\Back_Up.htm", "/Html/Back_Up.htm"},
        {"Front_Index.htm", "/Html/Front_Index.htm"},
    };
    for (const auto &c : cases) {
        const QUrl url = window->topicUrl(QString::fromLatin1(c.topic));
        EXPECT_TRUE(url.path().endsWith(QLatin1String(c.page))) << c.topic << " -> " << url.toString().toStdString();
    }
    EXPECT_FALSE(window->topicUrl("Html\\NoSuchPage.htm").isValid());
    EXPECT_FALSE(window->topicUrl("").isValid());
}

TEST_F(HelpTest, ShowTopicOpensTheFormsPageInTheHelpWindow) {
    QWidget form;
    ASSERT_TRUE(help::showTopic(&form, "Html\\Department.htm", kHelpFile));
    help::HelpWindow *window = help::currentWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &form) << "the form's own window, so a modal form does not block it";
    EXPECT_TRUE(window->currentUrl().path().endsWith("/Html/Department.htm"));
    EXPECT_EQ(window->currentTitle(), "Department Master");
    EXPECT_TRUE(window->browser()->toPlainText().contains("Department Name*"));
    EXPECT_TRUE(messages.shown().isEmpty());

    // A second topic reuses the window.
    ASSERT_TRUE(help::showTopic(&form, "HTML\\ActivityMaster.htm", kHelpFile));
    EXPECT_EQ(help::currentWindow(), window);
    EXPECT_EQ(window->currentTitle(), "Activity Master");

    // A topic the file lacks: the start page, with a note.
    ASSERT_TRUE(help::showTopic(&form, "Html\\Unknown.htm", kHelpFile));
    EXPECT_TRUE(window->currentUrl().path().endsWith("/Html/Front_Index.htm"));
    EXPECT_TRUE(window->browser()->toPlainText().contains("Html\\Unknown.htm"));
}

// The titles of the help project's contents, in their order: what the built
// file's contents hold.
QStringList projectTitles() {
    QFile project(QStringLiteral(ZV_SOURCE_DIR "/resources/Help/ZVA.qhp"));
    if (!project.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "help project: " << project.fileName().toStdString();
        return {};
    }
    QStringList titles;
    QXmlStreamReader xml(&project);
    bool inContents = false;
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (xml.name() == QLatin1String("toc"))
            inContents = xml.isStartElement();
        else if (inContents && xml.isStartElement() && xml.name() == QLatin1String("section"))
            titles << xml.attributes().value(QLatin1String("title")).toString();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return titles;
}

// The contents pane shows every title whole when the window opens: each row
// is as wide as its title needs (indentation, picture and margins aside) and
// lies within the pane, which is not scrolled sideways.
TEST_F(HelpTest, TheContentsShowEveryTitleWholeWhenTheWindowOpens) {
    QWidget form;
    ASSERT_TRUE(help::showTopic(&form, "Html\\Department.htm", kHelpFile));
    help::HelpWindow *window = help::currentWindow();
    ASSERT_NE(window, nullptr);
    const int openedWidth = window->width();
    auto *contents = window->findChild<QTreeView *>();
    ASSERT_NE(contents, nullptr);
    // The engine builds the contents on a thread of its own; the window fits
    // its pane to them once they are there (the top level expanded).
    const QAbstractItemModel *model = contents->model();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return model->rowCount() > 0 && contents->isExpanded(model->index(0, 0));
    }));
    QCoreApplication::processEvents();

    QStringList titles;
    const std::function<void(const QModelIndex &)> walk = [&](const QModelIndex &parent) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            const QString title = index.data().toString();
            titles << title;
            const QRect shown = contents->visualRect(index);
            const int needed = contents->sizeHintForIndex(index).width();
            EXPECT_GE(shown.width(), needed) << title.toStdString();
            EXPECT_GE(shown.left(), 0) << title.toStdString();
            EXPECT_LE(shown.left() + needed, contents->viewport()->width()) << title.toStdString();
            if (contents->isExpanded(index))
                walk(index);
        }
    };
    walk(QModelIndex());
    // Every title of the project shows, each one once.
    const QStringList expected = projectTitles();
    EXPECT_GT(expected.size(), 1);
    EXPECT_EQ(titles.join(" | ").toStdString(), expected.join(" | ").toStdString());
    EXPECT_TRUE(titles.contains("Activity Description (work allocated on a day)"));
    EXPECT_EQ(contents->horizontalScrollBar()->value(), 0);
    // The page beside the pane keeps its room, and the window never narrows.
    EXPECT_GE(window->browser()->width(), 400);
    EXPECT_GE(window->width(), openedWidth);
}

// The engine builds the contents when it sets itself up at the first page. A
// build asked for while the window opens would be thrown away then, and the
// pane fitted to it for nothing: each opening starts no build of its own, and
// one build reaches the pane. The opening is showTopic's: made, loaded, the
// topic shown.
TEST_F(HelpTest, EachOpeningOfTheWindowBuildsItsContentsOnce) {
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        std::unique_ptr<help::HelpWindow> window(help::createWindow(nullptr));
        ASSERT_TRUE(window);
        auto *contents = window->findChild<QTreeView *>();
        ASSERT_NE(contents, nullptr);
        auto *model = qobject_cast<QHelpContentModel *>(contents->model());
        ASSERT_NE(model, nullptr);
        QSignalSpy started(model, &QHelpContentModel::contentsCreationStarted);
        QSignalSpy built(model, &QHelpContentModel::contentsCreated);

        ASSERT_TRUE(window->load(kHelpFile));
        ASSERT_TRUE(window->showTopic("Html\\Department.htm"));
        window->show();
        EXPECT_EQ(started.count(), 0) << "a build was asked for while the window opened";

        // Every build asked for has ended: none runs, and what the last one
        // made has been put into the pane.
        // Not a timing: the deadline only ends a build that never comes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return built.count() > 0 && !model->isCreatingContents(); }, 30000));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_FALSE(model->isCreatingContents());
        EXPECT_EQ(built.count(), 1);
        EXPECT_GT(model->rowCount(), 0);
    }
}

TEST_F(HelpTest, AMissingOrDamagedHelpFileGivesHelpNotAvailable) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("Help/ZVA.qch");
    const QString damaged = dir.filePath("ZVA.qch");
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a help file");
    f.close();

    for (const QString &file : {missing, damaged}) {
        messages.clear();
        EXPECT_FALSE(help::showTopic(nullptr, "Html\\Department.htm", file)) << file.toStdString();
        EXPECT_EQ(help::currentWindow(), nullptr);
        ASSERT_EQ(messages.shown().size(), 1);
        EXPECT_EQ(shownBox(messages, 0).prompt, "Help not available");
        EXPECT_EQ(shownBox(messages, 0).buttons, ui::vbInformation);
        EXPECT_EQ(shownBox(messages, 0).title, "Information");
    }

    // The default file follows setHelpFile.
    help::setHelpFile(missing);
    messages.clear();
    EXPECT_FALSE(help::showTopic(nullptr, "Front_Index.htm"));
    EXPECT_EQ(messages.prompts(), QStringList{"Help not available"});
    help::setHelpFile(kHelpFile);
    EXPECT_TRUE(help::showTopic(nullptr, "Front_Index.htm"));
    EXPECT_EQ(help::currentWindow()->currentTitle(), "Zorvane Administrator - Help");
}

TEST_F(HelpTest, AHelpModuleThatCannotBeLoadedGivesHelpNotAvailable) {
    QTemporaryDir dir;
    const QString damaged = dir.filePath("zvhelp.so");
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a module");
    f.close();

    const QString builtModule = help::helpModule();
    for (const QString &module : {dir.filePath("missing.so"), damaged}) {
        help::setHelpModule(module);
        messages.clear();
        EXPECT_FALSE(help::showTopic(nullptr, "Html\\Department.htm", kHelpFile)) << module.toStdString();
        EXPECT_EQ(help::currentWindow(), nullptr);
        EXPECT_EQ(messages.prompts(), QStringList{"Help not available"});
    }

    // Help comes back with the module.
    help::setHelpModule(builtModule);
    messages.clear();
    EXPECT_TRUE(help::showTopic(nullptr, "Html\\Department.htm", kHelpFile));
    EXPECT_TRUE(messages.prompts().isEmpty());
}

} // namespace
