#include "entry/forms/ChainNavigation.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr int kRowHeight = 345;

QLineEdit* MakeBox(QWidget* parent, int left) {
    auto* box = new QLineEdit(parent);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignCenter);
    box->setGeometry(InTwips(left, 45, 660, kRowHeight));
    return box;
}

}  // namespace

ChainNavigation::ChainNavigation(QWidget* parent) : QFrame(parent) {
    setObjectName("NAVFrame");
    static const char* const captions[] = {"<<", "<-", "->", ">>"};
    static const int lefts[] = {0, 540, 3120, 3660};
    for (int i = 0; i < 4; ++i) {
        NAVButton[i] = new QPushButton(captions[i], this);
        NAVButton[i]->setObjectName(QString("NAVButton_%1").arg(i));
        NAVButton[i]->setAutoDefault(false);
        NAVButton[i]->setGeometry(InTwips(lefts[i], 30, 510, 375));
        connect(NAVButton[i], &QPushButton::clicked, this, [this, i] { StepTo(i); });
    }
    Position = MakeBox(this, 1140);
    auto* of = new QLabel("of", this);
    of->setAlignment(Qt::AlignCenter);
    of->setGeometry(InTwips(1800, 45, 360, kRowHeight));
    Count = MakeBox(this, 2160);
}

void ChainNavigation::ShowPosition() {
    const bool shown = chain_ != nullptr && chain_->Index != 0;
    Position->setText(shown ? QString::number(chain_->PositionShown()) : QString());
    Count->setText(shown ? QString::number(chain_->Count()) : QString());
}

void ChainNavigation::ClearPosition() {
    Position->clear();
    Count->clear();
}

void ChainNavigation::EnableSteps() {
    setEnabled(true);
    NAVButton[kOlder]->setEnabled(chain_ != nullptr && chain_->HasOlder());
    NAVButton[kNewer]->setEnabled(chain_ != nullptr && chain_->HasNewer());
}

void ChainNavigation::StepTo(int step) {
    if (chain_ == nullptr) return;
    switch (step) {
        case kOldest:
            chain_->ShowAt(chain_->Count());
            break;
        case kOlder:
            chain_->ShowAt(chain_->Index + 1);
            break;
        case kNewer:
            chain_->ShowAt(chain_->Index - 1);
            break;
        default:
            chain_->ShowAt(1);
            break;
    }
    if (OnStep) OnStep();
}

}  // namespace jqv
