#include "reportkit/forms/CountersPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <array>

#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr int kTitleHeight = 240;
constexpr int kTitleGapPixels = 1;
constexpr int kRowStep = 240;
constexpr int kBoxHeight = 225;
constexpr int kLabelLeft = 120;
constexpr int kLabelWidth = 2760;
constexpr int kBoxWidth = 900;
// The boxes that stand in a row at the bottom (GEDCOM totals) or at the bottom right (the
// validation's "# IDs" and "in Err").
constexpr int kBottomBoxWidth = 780;

QLabel* NewLabel(QWidget* parent, std::string_view text, int left, int top, int width) {
    auto* label = new QLabel(ToQString(text), parent);
    label->setGeometry(InTwips(left, top, width, kBoxHeight));
    return label;
}

}  // namespace

int CountersPanelHeight(CountersPanel panel) {
    switch (panel) {
        case CountersPanel::GCStats:
            return kTitleHeight + 12 * kRowStep + 180;
        case CountersPanel::MMStats:
            return kTitleHeight + 7 * kRowStep + 120;
        case CountersPanel::DDStats:
            return kTitleHeight + 9 * kRowStep + 120;
        default:
            return kTitleHeight + 10 * kRowStep + 120;
    }
}

CountersPanelFrame::CountersPanelFrame(CountersPanel panel, const char* name, QWidget* parent)
    : QGroupBox(panel == CountersPanel::DDStats ? "Duplicate Data Summary" : "Counters", parent) {
    setObjectName(name);
    setGeometry(InTwips(1440, 1550, kCountersPanelWidth, CountersPanelHeight(panel)));
    // The rows start below the frame's title as the style draws it, the panel growing as much.
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect contents =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    titleTwips_ = std::max(kTitleHeight, PixelsToTwips(contents.top() + kTitleGapPixels));
    resize(width(), height() + TwipsToPixels(titleTwips_ - kTitleHeight));
    if (panel == CountersPanel::DDStats) {
        BuildDuplicatePanel();
    } else {
        BuildRows(panel);
    }
    hide();
}

QLineEdit* CountersPanelFrame::NewBox(const CounterBox& box, int left, int top, int width) {
    auto* field = new QLineEdit(this);
    field->setObjectName(QString("%1_%2").arg(objectName().left(6)).arg(box.Index));
    field->setGeometry(InTwips(left, top, width, kBoxHeight));
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (!box.Plain) {
        // A display box: no border, on the window's grey.
        field->setReadOnly(true);
        field->setFrame(false);
        field->setFocusPolicy(Qt::NoFocus);
        QPalette grey = field->palette();
        grey.setColor(QPalette::Base, grey.color(QPalette::Window));
        field->setPalette(grey);
    }
    boxes_[box.Index] = field;
    return field;
}

void CountersPanelFrame::BuildRows(CountersPanel panel) {
    // The validation panels keep their right part for "# IDs" and "in Err".
    const bool rightColumn = panel == CountersPanel::PVStats || panel == CountersPanel::DVStats;
    const int labelWidth = rightColumn ? 2460 : kLabelWidth;
    const int boxLeft = kLabelLeft + labelWidth + 60;
    const int boxWidth = rightColumn ? 660 : kBoxWidth - 120;
    int row = 0;
    int totals = 0;
    for (const CounterBox& box : PanelBoxes(panel)) {
        if (!box.Plain) {
            const int top = titleTwips_ + row * kRowStep;
            NewLabel(this, box.Label, kLabelLeft, top, labelWidth);
            NewBox(box, boxLeft, top, boxWidth);
            ++row;
            continue;
        }
        // GEDCOM: the totals side by side under the rows; validation: one under the other at
        // the bottom right. Each box stands under its label.
        const int left = rightColumn ? 3420 : kLabelLeft + totals * (kBottomBoxWidth + 660);
        const int top = rightColumn ? titleTwips_ + (6 + 2 * totals) * kRowStep
                                    : titleTwips_ + row * kRowStep + 60;
        NewLabel(this, box.Label, left, top, kBottomBoxWidth + 200);
        NewBox(box, left, top + kRowStep, kBottomBoxWidth);
        ++totals;
    }
}

QCheckBox* CountersPanelFrame::NewCheck(const CompareField& field, int left, int top, int width) {
    auto* check = new QCheckBox(ToQString(field.Label), this);
    check->setObjectName(QString("chkDDStat_%1").arg(field.Index));
    check->setGeometry(InTwips(left, top, width, kBoxHeight));
    check->setFocusPolicy(Qt::NoFocus);
    checks_[field.Index] = check;
    return check;
}

void CountersPanelFrame::BuildDuplicatePanel() {
    // Left: the compared fields, the dates and the places on a row under their heading. Right:
    // the group sizes.
    NewLabel(this, "Compare Fields", kLabelLeft, titleTwips_, 1800);
    NewLabel(this, "Comparison Group Size", 2400, titleTwips_, 2000);
    constexpr std::array<int, 3> kDateWidths{700, 1080, 820};
    int row = 1;
    int left = 0;
    std::string_view heading;
    for (const CompareField& field : CompareFields()) {
        if (field.Heading.empty()) {
            NewCheck(field, kLabelLeft, titleTwips_ + row++ * kRowStep, 2160);
            continue;
        }
        if (field.Heading != heading) {
            heading = field.Heading;
            NewLabel(this, heading, kLabelLeft, titleTwips_ + row * kRowStep, 600);
            row += 2;
            left = kLabelLeft + 120;
        }
        const int width = kDateWidths[static_cast<std::size_t>(field.Index - 4) % 3];
        NewCheck(field, left, titleTwips_ + (row - 1) * kRowStep, width);
        left += width;
    }
    constexpr int kRightLabel = 2760;
    constexpr int kRightBox = 3780;
    int right = 1;
    for (const CounterBox& box : PanelBoxes(CountersPanel::DDStats)) {
        // The minimum matched group size, with its long label, takes the bottom row.
        const int top = titleTwips_ + (box.Index == 2 ? row : right++) * kRowStep;
        const int labelLeft = box.Index == 2 ? kLabelLeft : kRightLabel;
        QLabel* label = NewLabel(this, box.Label, labelLeft, top, kRightBox - 60 - labelLeft);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        NewBox(box, kRightBox, top, 560);
    }
}

QLineEdit* CountersPanelFrame::Box(int index) const {
    const auto found = boxes_.find(index);
    return found != boxes_.end() ? found->second : nullptr;
}

QCheckBox* CountersPanelFrame::Check(int index) const {
    const auto found = checks_.find(index);
    return found != checks_.end() ? found->second : nullptr;
}

void CountersPanelFrame::Fill(const StatsTarget& target, std::string_view text) {
    if (target.What == StatsTarget::Check) {
        if (QCheckBox* check = Check(target.Index)) {
            check->setChecked(true);
            check->repaint();
        }
        return;
    }
    if (target.What != StatsTarget::Box) return;
    if (QLineEdit* box = Box(target.Index)) {
        box->setText(ToQString(text));
        // The run goes on without returning to the event loop: the box shows its value now.
        box->repaint();
    }
}

void CountersPanelFrame::ClearAll() {
    for (auto& [index, box] : boxes_)
        box->clear();
    for (auto& [index, check] : checks_)
        check->setChecked(false);
}

}  // namespace jqv
