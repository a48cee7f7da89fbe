#pragma once
// The bottom button bar of an editing window: one array of buttons whose captions change with
// the editing state (browse, update menu, edit). A click is dispatched by the button's caption,
// not by its index, because one button carries different captions in different states; the
// handler still gets the index, for the captions that two states share.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class QPushButton;

namespace jqv {

class ButtonBar : public QWidget {
    Q_OBJECT
public:
    // count buttons in a row, indexed from firstIndex and named after the window's control array
    // ("CMDButton_0", "CMDButton_1", ...).
    ButtonBar(int count, QWidget* parent, int firstIndex = 0,
              const QString& arrayName = "CMDButton");

    int Count() const { return static_cast<int>(buttons_.size()); }
    int First() const { return first_; }
    // The button of an index from First() to First() + Count() - 1; nullptr for another.
    QPushButton* CMDButton(int index) const;

    // Every button visible, in the normal font, enabled and not the default button.
    void Reset();
    // Gives the buttons the captions of a state in order from the first; an empty caption hides its
    // button, and the buttons beyond the list are hidden too.
    void SetCaptions(const std::vector<std::string>& captions);
    // The caption without its access-key marker ("&Update" reads "Update").
    std::string Caption(int index) const;
    void SetDefault(int index);

    // A button that leads to linked data is bold when the record has such data, that is when the
    // chain head or link it follows is not 0. disableWhenEmpty also disables it otherwise.
    void ShowLinkedData(int index, std::int32_t head, bool disableWhenEmpty = false);
    void SetBold(int index, bool bold);
    bool IsBold(int index) const;

    // The handler run when a button with this caption is clicked.
    void OnCaption(std::string_view caption, std::function<void(int index)> handler);
    // Clicks button index as the person would (what the window's handler does by caption).
    void Click(int index);

private:
    std::vector<QPushButton*> buttons_;
    int first_ = 0;
    std::map<std::string, std::function<void(int)>, std::less<>> handlers_;
};

}  // namespace jqv
