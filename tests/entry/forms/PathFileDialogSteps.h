#pragma once
// Steps a person takes in the path/file dialog, shared by the tests that drive it.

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

}  // namespace jqv::testing
