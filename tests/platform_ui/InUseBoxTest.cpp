/*
 * Runs each way of reporting a held database against a scripted message service and reads back the
 * box it recorded. Each way must show exactly one box, with the in-use prompt, OK with the
 * exclamation icon and the title "Warning". A final case checks that a database error with a
 * different code keeps the buttons and title its caller passed.
 */
#include "platform/db/ErrorText.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/MessageService.h"
#include "support/ShownBox.h"
#include <functional>
#include <gtest/gtest.h>

using namespace zv::ui;

// A database another program holds is no fault of the user's data, and
// waiting is the remedy: every way the program tells it shows the same box,
// a warning (the exclamation icon, title "Warning"), whatever box the caller
// would have shown for any other failure.
TEST(InUseBox, AHeldDatabaseIsTheSameWarningWhereverItIsTold) {
    // Records boxes instead of showing them; shownBox(script, 0) reads the first one recorded, so
    // clearing before each way keeps index 0 that way's own box.
    ScriptedMessageService script;
    const zv::db::DbError held(zv::db::err::DatabaseInUse, QStringLiteral("database is locked"), QStringLiteral("zv.db"));
    const QString inUse = zv::db::inUseText(zv::db::kInUseSubject);
    struct Way {
        const char *name;
        std::function<void()> tell;
        QString told;
    };
    // Five named ways. The error-box ways appended below all expect the plain in-use prompt, so
    // only these carry their own subject or name.
    std::vector<Way> ways = {
        {"the in-use box", [] { InUseBox(); }, inUse},
        {"a save that found the database held", [] { InUseBox(zv::db::kSaveInUseSubject); },
         zv::db::inUseText(zv::db::kSaveInUseSubject)},
        {"a named database", [] { InUseBox(QStringLiteral("Production Database")); },
         QStringLiteral("Production Database is in use by another program. Please try again when it is closed.")},
        {"the program's box for a failure", [&] { tellFailure(held); }, inUse},
        {"an action's boundary", [&] { runAction([&] { throw held; }); }, inUse},
    };
    using zv::db::ErrorLayout;
    // Seven layouts times four button sets gives 28 ErrorBox calls. None may let its layout, its
    // buttons, its "Error" title or its "In Update" context reach the box. held is captured by
    // reference because it lives for the whole test; layout and buttons are copied because the
    // loop variables change.
    for (ErrorLayout layout : {ErrorLayout::Standard, ErrorLayout::NumberColon, ErrorLayout::NumberFirst,
                               ErrorLayout::NumberFirstLf, ErrorLayout::Labelled, ErrorLayout::DescriptionFirst,
                               ErrorLayout::Description})
        for (int buttons : {int(vbOKOnly), vbOKOnly + vbCritical, int(vbCritical), int(vbInformation)})
            ways.push_back({"an error box", [&held, layout, buttons] {
                                ErrorBox(held, layout, buttons, QStringLiteral("Error"), QStringLiteral("In Update"));
                            },
                            inUse});
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        script.clear();
        way.tell();
        // ASSERT rather than EXPECT, so that shownBox is never read when no box was recorded;
        // exactly one also rules out a second box for the same failure.
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(shownBox(script, 0).prompt, way.told);
        EXPECT_EQ(shownBox(script, 0).buttons, vbOKOnly + vbExclamation);
        EXPECT_EQ(shownBox(script, 0).title, QStringLiteral("Warning"));
    }

    // Any other failure keeps the caller's box.
    script.clear();
    // This code is not DatabaseInUse, so the box must come out exactly as the caller asked for it.
    ErrorBox(zv::db::DbError(-2147467259, QStringLiteral("disk I/O error"), QStringLiteral("zv.db")),
             zv::db::ErrorLayout::NumberFirst, vbOKOnly + vbCritical, QStringLiteral("Error"));
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(shownBox(script, 0).buttons, vbOKOnly + vbCritical);
    EXPECT_EQ(shownBox(script, 0).title, QStringLiteral("Error"));
}
