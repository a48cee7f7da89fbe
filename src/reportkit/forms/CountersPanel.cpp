#include "reportkit/forms/CountersPanel.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

#include "platform/qt/QtText.h"
#include "platform/qt/QtWindowPlace.h"

namespace jqv {

namespace {

constexpr int kTitleHeight = 240;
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
    const int labelWidth = rightColumn ? 2160 : kLabelWidth;
    const int boxLeft = kLabelLeft + labelWidth + 60;
    int row = 0;
    int totals = 0;
    for (const CounterBox& box : PanelBoxes(panel)) {
        if (!box.Plain) {
            const int top = kTitleHeight + row * kRowStep;
            NewLabel(this, box.Label, kLabelLeft, top, labelWidth);
            NewBox(box, boxLeft, top, kBoxWidth - 120);
            ++row;
            continue;
        }
        // GEDCOM: the totals side by side under the rows; validation: one under the other at
        // the bottom right. Each box stands under its label.
        const int left = rightColumn ? 3360 : kLabelLeft + totals * (kBottomBoxWidth + 660);
        const int top = rightColumn ? kTitleHeight + (6 + 2 * totals) * kRowStep
                                    : kTitleHeight + (row + 0) * kRowStep + 60;
        NewLabel(this, box.Label, left, top, kBottomBoxWidth + 200);
        NewBox(box, left, top + kRowStep, kBottomBoxWidth);
        ++totals;
    }
}

void CountersPanelFrame::BuildDuplicatePanel() {
    NewLabel(this, "Compare Fields", kLabelLeft, kTitleHeight, 1800);
    int top = kTitleHeight + kRowStep;
    std::string_view heading;
    int left = kLabelLeft + 120;
    for (const CompareField& field : CompareFields()) {
        if (field.Heading != heading || field.Heading.empty()) {
            if (!field.Heading.empty()) {
                NewLabel(this, field.Heading, kLabelLeft + 120, top, 600);
                left = kLabelLeft + 720;
            } else {
                left = kLabelLeft + 120;
            }
            if (field.Index != 1) top += kRowStep;
            heading = field.Heading;
        }
        auto* check = new QCheckBox(ToQString(field.Label), this);
        check->setObjectName(QString("chkDDStat_%1").arg(field.Index));
        check->setGeometry(InTwips(left, top, 1000, kBoxHeight));
        check->setFocusPolicy(Qt::NoFocus);
        checks_[field.Index] = check;
        if (!field.Heading.empty()) left += 1000;
    }
    NewLabel(this, "Comparison Group Size", 2520, kTitleHeight, 1800);
    int row = 1;
    for (const CounterBox& box : PanelBoxes(CountersPanel::DDStats)) {
        NewLabel(this, box.Label, 2520, kTitleHeight + row * kRowStep, 1200);
        NewBox(box, 3720, kTitleHeight + row * kRowStep, 600);
        row += box.Index == 2 ? 2 : 1;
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
