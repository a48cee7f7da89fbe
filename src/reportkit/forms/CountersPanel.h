#pragma once
// One counters panel of the utility program dialog: a frame of labelled boxes (and, for the
// duplicate search, the check boxes of the compared fields) that a running utility fills.

#include <QGroupBox>

#include <map>
#include <string_view>

#include "reportkit/UtilityCounters.h"

class QCheckBox;
class QLineEdit;

namespace jqv {

class CountersPanelFrame : public QGroupBox {
    Q_OBJECT
public:
    CountersPanelFrame(CountersPanel panel, const char* name, QWidget* parent);

    // Writes the text into a box (or ticks a check box) and repaints it at once.
    void Fill(const StatsTarget& target, std::string_view text);
    // Clears every box and unticks every check box.
    void ClearAll();

    QLineEdit* Box(int index) const;
    QCheckBox* Check(int index) const;

private:
    void BuildRows(CountersPanel panel);
    void BuildDuplicatePanel();
    QLineEdit* NewBox(const CounterBox& box, int left, int top, int width);
    QCheckBox* NewCheck(const CompareField& field, int left, int top, int width);

    int titleTwips_ = 0;  // where the first row starts

    std::map<int, QLineEdit*> boxes_;
    std::map<int, QCheckBox*> checks_;
};

// The panels' widths and heights in twips.
inline constexpr int kCountersPanelWidth = 4440;
int CountersPanelHeight(CountersPanel panel);

}  // namespace jqv
