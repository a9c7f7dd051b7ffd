#pragma once
#include "query/RecordsetGrid.h"
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <gtest/gtest.h>

// A grid reads whole at its window's size: each shown column as wide as its
// heading and its widest cell, and all of them within the grid unless the
// window is as wide as its screen allows; an empty grid shows no scroll bar.

// The room a heading's and a cell's text need beside them.
inline int headingRoom(const QHeaderView *h) { return 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h); }
inline int cellRoom(const QWidget *grid) {
    return 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1);
}

inline void expectColumnsWhole(zv::query::RecordsetGrid *grid) {
    SCOPED_TRACE(grid->objectName().toStdString());
    const bool empty = grid->model()->rowCount() == 0;
    if (empty) {
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible());
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible());
    }
    QHeaderView *header = grid->horizontalHeader();
    int right = 0;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->isColumnHidden(c))
            continue;
        const QString heading = grid->columnCaption(c).trimmed();
        SCOPED_TRACE(heading.toStdString());
        EXPECT_GE(grid->columnWidth(c),
                  header->fontMetrics().horizontalAdvance(heading) + headingRoom(header));
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            EXPECT_GE(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(grid->gridModel()->cellText(r, c)) +
                                                cellRoom(grid))
                << grid->gridModel()->cellText(r, c).toStdString();
        right = std::max(right, header->sectionViewportPosition(c) + header->sectionSize(c));
    }
    // Within the grid, unless the window could not be made wide enough.
    const QWidget *window = grid->window();
    const bool asWideAsItMay = window->frameGeometry().width() >= window->screen()->availableGeometry().width() - 16;
    if (!asWideAsItMay) {
        EXPECT_EQ(grid->horizontalScrollBar()->maximum(), 0);
        EXPECT_LE(right, grid->viewport()->width());
    }
}
