#pragma once
// Steps a person takes in the path/file dialog, shared by the tests that drive it.

#include <QApplication>
#include <QListWidget>
#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include "entry/forms/frmJQVWFile.h"

namespace jqv::testing {

// Opens a folder of the dialog's folder list by a double click on its line: a press followed
// by the double click on the same line, as a mouse gives them.
inline void OpenFolder(frmJQVWFile& dialog, const QString& name) {
    FolderList* list = dialog.dirPATH;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (item->text().trimmed() != name) continue;
        const QPoint at = list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        return;
    }
    ADD_FAILURE() << "no folder " << name.toStdString() << " in " << list->Path();
}

// Opens a folder from the keyboard: the arrow keys move the folder list, which has the focus,
// to the folder's line, and Enter opens it.
inline void OpenFolderByKeys(frmJQVWFile& dialog, const QString& name) {
    FolderList* list = dialog.dirPATH;
    ASSERT_EQ(QApplication::focusWidget(), list) << "the folder list has the focus";
    int target = -1;
    for (int row = 0; row < list->count() && target < 0; ++row)
        if (list->item(row)->text().trimmed() == name) target = row;
    ASSERT_GE(target, 0) << "no folder " << name.toStdString() << " in " << list->Path();
    for (int step = 0; step < list->count() && list->currentRow() != target; ++step)
        QTest::keyClick(list, list->currentRow() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(list->currentRow(), target);
    QTest::keyClick(list, Qt::Key_Return);
}

}  // namespace jqv::testing
