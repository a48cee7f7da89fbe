#include "utilities/forms/GridView.h"

#include <QHeaderView>
#include <QTableWidget>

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

}  // namespace

void PrepareGrid(QTableWidget& grid, int rowHeightTwips) {
    grid.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);
    grid.verticalHeader()->setVisible(false);
    grid.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.verticalHeader()->setDefaultSectionSize(TwipsToPixels(rowHeightTwips));
    grid.verticalHeader()->setMinimumSectionSize(1);
    grid.horizontalHeader()->setFixedHeight(TwipsToPixels(rowHeightTwips));
    grid.horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid.horizontalHeader()->setMinimumSectionSize(1);
    grid.horizontalHeader()->setHighlightSections(false);
    grid.setWordWrap(false);
}

void ShowGrid(QTableWidget& grid, const GridContent& content, int widthTwips) {
    grid.clear();
    const int columns = static_cast<int>(content.Columns.size());
    grid.setColumnCount(columns);
    grid.setRowCount(static_cast<int>(content.Rows.size()));
    for (int c = 0; c < columns; ++c) {
        const GridColumn& column = content.Columns[c];
        auto* heading = new QTableWidgetItem(ToQString(column.Heading));
        heading->setTextAlignment(AlignmentOf(column.HeadingAlign));
        grid.setHorizontalHeaderItem(c, heading);
        grid.setColumnWidth(c, TwipsToPixels(ColumnWidth(column, widthTwips)));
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
