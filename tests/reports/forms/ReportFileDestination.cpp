#include "reports/forms/ReportFileDestination.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include "reportkit/forms/frmJQVWRPgm.h"

namespace jqv::testing {

void ChooseFileDestination(frmJQVWRPgm& dialog, const char* keys) {
    const int file = dialog.PRTDest->findText("File", Qt::MatchStartsWith);
    ASSERT_GE(file, 0);
    dialog.PRTDest->setCurrentIndex(file);
    emit dialog.PRTDest->activated(file);
    dialog.RFDest->setFocus(Qt::TabFocusReason);
    dialog.RFDest->selectAll();
    QTest::keyClicks(dialog.RFDest, keys);
}

}  // namespace jqv::testing
