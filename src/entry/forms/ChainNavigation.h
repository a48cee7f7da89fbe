#pragma once
// The navigation row of the editors that step through a dated chain (addresses, misc records):
// "<<" the oldest, "<-" the next older, "->" the next newer, ">>" the newest, with the shown
// position "of" the count between them (the newest reads as m of m).

#include <QFrame>

#include <array>
#include <functional>

#include "entry/DatedChain.h"

class QLineEdit;
class QPushButton;

namespace jqv {

class ChainNavigation : public QFrame {
    Q_OBJECT
public:
    enum Step { kOldest, kOlder, kNewer, kNewest };

    // The row, 4200 by 435 twips; the position and count boxes are named by the caller.
    explicit ChainNavigation(QWidget* parent);

    std::array<QPushButton*, 4> NAVButton{};
    QLineEdit* Position = nullptr;
    QLineEdit* Count = nullptr;

    // Run after a step has made another record of the chain the shown one.
    std::function<void()> OnStep;
    // Connects the row to the chain it steps through.
    void Attach(DatedChainList& chain) { chain_ = &chain; }

    // The position and count boxes, empty while nothing is shown.
    void ShowPosition();
    // Both boxes emptied (the blank form of a new record).
    void ClearPosition();
    // Enabled for browsing: "<-" only when an older record exists, "->" only when a newer one.
    void EnableSteps();

private:
    void StepTo(int step);

    DatedChainList* chain_ = nullptr;
};

}  // namespace jqv
