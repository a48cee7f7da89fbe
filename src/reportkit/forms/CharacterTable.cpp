/*
 * Builds a hidden, read-only grid as a child of the given parent and, as a separate step, puts a
 * font's characters into it. Until FillCharacterTable has run, the cells are empty. It can run
 * again for another font, replacing each cell except the empty corner.
 */
#include "reportkit/forms/CharacterTable.h"

#include <QHeaderView>
#include <QTableWidget>

#include "platform/FontCharacters.h"
#include "platform/Twips.h"

namespace jqv {

namespace {

// Sixteen hexadecimal digits and one heading row or column.
constexpr int kCells = 17;
constexpr int kColumnWidth = 200;
constexpr int kWidth = 3590;
constexpr int kHeight = 4100;

}  // namespace

QTableWidget* NewCharacterTable(QWidget* parent, int left, int top) {
    auto* table = new QTableWidget(kCells, kCells, parent);
    table->setObjectName("Grid1");
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    // The style's own minimum could otherwise be wider than the narrow columns set below.
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->verticalHeader()->setMinimumSectionSize(1);
    table->setFrameShape(QFrame::NoFrame);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setGeometry(QRect(left, top, TwipsToPixels(kWidth), TwipsToPixels(kHeight)));
    // The division rounds down, so the 17 rows together never exceed the table's height.
    const int rowHeight = TwipsToPixels(kHeight) / kCells;
    for (int i = 0; i < kCells; ++i) {
        table->setColumnWidth(i, TwipsToPixels(kColumnWidth));
        table->setRowHeight(i, rowHeight);
    }
    table->hide();
    QObject::connect(table, &QTableWidget::cellClicked, table, [table] { table->hide(); });
    return table;
}

void FillCharacterTable(QTableWidget& table, std::string_view fontName) {
    const QString digits = "0123456789ABCDEF";
    const auto cell = [&table](int row, int column, const QString& text) {
        // The table owns its items and deletes the one it replaces, so refilling leaks nothing.
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(Qt::AlignCenter);
        table.setItem(row, column, item);
    };
    for (int i = 1; i < kCells; ++i) {
        cell(0, i, digits.mid(i - 1, 1));
        cell(i, 0, digits.mid(i - 1, 1));
    }
    for (int row = 1; row < kCells; ++row) {
        for (int column = 1; column < kCells; ++column) {
            // Row 2, column 5 gives 4 x 16 + 1 = 65, hexadecimal 41; the last cell gives 255,
            // which still fits.
            const auto code = static_cast<unsigned char>((column - 1) * 16 + (row - 1));
            const char32_t point = FontCodePoint(code, fontName);
            cell(row, column, QString::fromUcs4(&point, 1));
        }
    }
}

}  // namespace jqv
