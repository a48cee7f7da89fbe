#include "entry/forms/EventGrid.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "platform/Twips.h"
#include "platform/qt/QtText.h"

namespace jqv {

EventGrid::EventGrid(QWidget* parent, const std::vector<int>& widths,
                     const std::vector<std::string>& headings)
    : QTableWidget(parent) {
    // The small font of the grid lets a date fit its 1100 twips.
    QFont small = font();
    small.setPointSizeF(8);
    setFont(small);
    horizontalHeader()->setFont(small);
    setColumnCount(static_cast<int>(widths.size()));
    QStringList labels;
    for (const std::string& heading : headings)
        labels << ToQString(heading);
    setHorizontalHeaderLabels(labels);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(TwipsToPixels(255));
    for (std::size_t i = 0; i < widths.size(); ++i)
        setColumnWidth(static_cast<int>(i), TwipsToPixels(widths[i]));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::MultiSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setWordWrap(false);
}

void EventGrid::SetDataRows(int rows) {
    setRowCount(std::max(rows, 0));
}

void EventGrid::InsertRowAt(int row) {
    insertRow(std::clamp(row - 1, 0, rowCount()));
}

void EventGrid::RemoveRowAt(int row) {
    if (row >= 1 && row <= rowCount()) removeRow(row - 1);
}

std::string EventGrid::CellText(int row, int column) const {
    const QTableWidgetItem* cell = item(row - 1, column);
    return cell != nullptr ? FromQString(cell->text()) : std::string();
}

void EventGrid::SetCellText(int row, int column, const std::string& text) {
    if (row < 1 || row > rowCount()) return;
    QTableWidgetItem* cell = item(row - 1, column);
    if (cell == nullptr) {
        cell = new QTableWidgetItem;
        const QTableWidgetItem* heading = horizontalHeaderItem(column);
        if (heading != nullptr && heading->data(Qt::UserRole).toBool())
            cell->setTextAlignment(Qt::AlignCenter);
        setItem(row - 1, column, cell);
    }
    cell->setText(ToQString(text));
}

void EventGrid::SetCentred(int column, bool centred) {
    if (QTableWidgetItem* heading = horizontalHeaderItem(column)) {
        heading->setData(Qt::UserRole, centred);
        if (centred) heading->setTextAlignment(Qt::AlignCenter);
    }
}

int EventGrid::CellWidthFor(const std::vector<std::string>& texts) const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (const std::string& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(ToQString(text)));
    // The style keeps a margin on each side of a cell's text; the grid line takes a pixel.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    const int gridLine = showGrid() ? 1 : 0;
    return widest + 2 * margin + gridLine;
}

void EventGrid::SetCell(int row, int column) {
    if (row < 1 || row > rowCount()) return;
    // The current cell moves without touching the selection, which the window sets itself.
    selectionModel()->setCurrentIndex(model()->index(row - 1, column),
                                      QItemSelectionModel::NoUpdate);
}

int EventGrid::TopRow() const {
    return verticalScrollBar()->value() + 1;
}

void EventGrid::SetTopRow(int row) {
    verticalScrollBar()->setValue(std::max(row - 1, 0));
}

void EventGrid::SetHighlight(bool on) {
    highlight_ = on;
    QPalette colours = palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Highlight,
                         on ? QPalette().color(group, QPalette::Highlight)
                            : colours.color(group, QPalette::Base));
        colours.setColor(group, QPalette::HighlightedText,
                         on ? QPalette().color(group, QPalette::HighlightedText)
                            : colours.color(group, QPalette::Text));
    }
    setPalette(colours);
}

void EventGrid::SelectRange(int row1, int row2, int col1, int col2) {
    clearSelection();
    if (rowCount() == 0) return;
    const int top = std::clamp(std::min(row1, row2), 1, rowCount());
    const int bottom = std::clamp(std::max(row1, row2), 1, rowCount());
    setRangeSelected(
        QTableWidgetSelectionRange(top - 1, std::min(col1, col2), bottom - 1, std::max(col1, col2)),
        true);
}

int EventGrid::RowTop(int row) const {
    return y() + viewport()->y() + rowViewportPosition(row - 1);
}

int EventGrid::ColumnLeft(int column) const {
    return x() + viewport()->x() + columnViewportPosition(column);
}

}  // namespace jqv
