// Printer Setup's paper box shows the names of its papers whole, and keeps
// that width whatever paper the report brings of its own: no list box
// follows its entries (zv::ui::keepDesignedWidth), so the box says how wide
// its own papers need it.
#include "platform/report/PageSetupDialog.h"
#include "support/FontFor.h"
#include <QApplication>
#include <QComboBox>
#include <QPageLayout>
#include <QPageSize>
#include <gtest/gtest.h>
#include <memory>

namespace {

using zv::report::PageSetupDialog;

std::unique_ptr<PageSetupDialog> shownFor(const QPageSize &paper) {
    auto dialog = std::make_unique<PageSetupDialog>(QPageLayout(paper, QPageLayout::Portrait, QMarginsF()));
    dialog->show();
    QApplication::processEvents();
    return dialog;
}

} // namespace

TEST(PageSetup, ThePaperBoxShowsItsPapersWholeWhateverPaperTheReportBrings) {
    for (const QFont &font : {QApplication::font(), FontFor::largest()}) {
        SCOPED_TRACE(font.pointSizeF());
        const FontFor shownAt(font);
        const auto a4 = shownFor(QPageSize(QPageSize::A4));
        // A box that follows its entries, never shown (so never polished):
        // the width that shows the same papers whole.
        QComboBox whole;
        whole.setFont(a4->cboPaper->font());
        for (int i = 0; i < a4->cboPaper->count(); ++i)
            whole.addItem(a4->cboPaper->itemText(i));
        EXPECT_GE(a4->cboPaper->width(), whole.minimumSizeHint().width()) << "a paper's name is cut";

        const auto own = shownFor(QPageSize(QSizeF(380, 280), QPageSize::Millimeter,
                                            QStringLiteral("Continuous stationery 15 x 11 in, fan-fold, tractor feed")));
        ASSERT_EQ(own->cboPaper->count(), a4->cboPaper->count() + 1) << "the report's paper is offered";
        EXPECT_EQ(own->cboPaper->width(), a4->cboPaper->width());
        EXPECT_EQ(own->size(), a4->size());
    }
}
