#include "utilities/forms/GridView.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>

#include <algorithm>

#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "utilities/GridColumns.h"

namespace jqv {

namespace {

Qt::Alignment AlignmentOf(CellAlignment align) {
    switch (align) {
        case CellAlignment::Centre:
            return Qt::AlignCenter;
        case CellAlignment::Right:
            return Qt::AlignRight | Qt::AlignVCenter;
        case CellAlignment::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Control characters (a default answer of Enter) show as blanks.
QString Shown(const std::string& text) {
    std::string shown = text;
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 32) c = ' ';
    }
    return ToQString(shown);
}

// The width the columns share: the grid's, less its frame and, when the rows need it, the
// vertical scroll bar.
int InnerWidthTwips(const QTableWidget& grid, int rows) {
    int pixels = grid.width() - 2 * grid.frameWidth();
    const int rowsHeight = rows * grid.verticalHeader()->defaultSectionSize();
    if (grid.verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff &&
        rowsHeight > grid.height() - 2 * grid.frameWidth() - grid.horizontalHeader()->height())
        pixels -= grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &grid);
    return PixelsToTwips(pixels);
}

}  // namespace

void PrepareGrid(QTableWidget& grid, int rowHeightTwips) {
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.verticalHeader()->setVisible(false);
    // The smallest size first: it would raise a smaller default size.
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.verticalHeader()->setDefaultSectionSize(TwipsToPixels(rowHeightTwips));
    grid.horizontalHeader()->setMinimumSectionSize(1);
    grid.horizontalHeader()->setFixedHeight(TwipsToPixels(rowHeightTwips));
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.horizontalHeader()->setHighlightSections(false);
    grid.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid.setWordWrap(false);
    // Narrow columns show their numbers whole.
    grid.setTextElideMode(Qt::ElideNone);
    grid.setStyleSheet("QTableWidget::item { padding: 0px 1px; }");
}

void ShowGrid(QTableWidget& grid, const GridContent& content) {
    grid.clear();
    const int columns = static_cast<int>(content.Columns.size());
    const int rows = static_cast<int>(content.Rows.size());
    grid.setColumnCount(columns);
    grid.setRowCount(rows);
    // Columns as wide as the grid less the others take what the frame and scroll bar leave.
    const int width = PixelsToTwips(grid.width());
    const int shortfall = width - InnerWidthTwips(grid, rows);
    for (int c = 0; c < columns; ++c) {
        const GridColumn& column = content.Columns[c];
        auto* heading = new QTableWidgetItem(ToQString(column.Heading));
        heading->setTextAlignment(AlignmentOf(column.HeadingAlign));
        grid.setHorizontalHeaderItem(c, heading);
        const int twips = ColumnWidth(column, width) - (column.FromGridWidth ? shortfall : 0);
        grid.setColumnWidth(c, TwipsToPixels(std::max(0, twips)));
    }
    for (int r = 0; r < grid.rowCount(); ++r) {
        const std::vector<std::string>& cells = content.Rows[r];
        for (int c = 0; c < columns && c < static_cast<int>(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(Shown(cells[c]));
            item->setTextAlignment(AlignmentOf(content.Columns[c].Align));
            grid.setItem(r, c, item);
        }
    }
}

std::string CellText(const QTableWidget& grid, int row, int column) {
    const QTableWidgetItem* item = grid.item(row, column);
    return item ? FromQString(item->text()) : std::string();
}

}  // namespace jqv
