#pragma once
// What the modeless windows of the utilities share: one instance at a time, loaded on first
// show and deleted when unloaded; a place kept under the window's settings section, by default
// below the main window's top and centred across it; closing unloads, Esc does nothing.

#include <QDialog>
#include <QPointer>

#include <string>
#include <string_view>

namespace jqv {

// The object name of entry index of a control array: "CMDButton_2".
QString IndexedName(const char* array, int index);

class UtilityWindow : public QDialog {
    Q_OBJECT
public:
    // Unloads the window once: its own unload work, then it is hidden and deleted.
    void Unload();
    bool Loaded() const { return loaded_; }

protected:
    UtilityWindow(std::string section, Qt::WindowFlags flags);

    // Places the window at the place saved in its section, or, while nothing is saved, topOffset
    // twips below the main window's top and centred across it (left at least 1). The size is
    // fixed.
    void PlaceWindow(int topOffset, int width, int height);
    // Sets the fixed size in twips.
    void SetSizeTwips(int width, int height);
    const std::string& Section() const { return section_; }

    // The window's own unload work; the place is saved after it.
    virtual void Unloading() {}

    void closeEvent(QCloseEvent* event) override;
    void reject() override {}

private:
    std::string section_;
    bool loaded_ = true;
};

// The one loaded instance of a window class.
template <typename Window>
class SingleWindow {
public:
    static Window* Loaded() {
        Window* window = Instance().data();
        return window != nullptr && window->Loaded() ? window : nullptr;
    }
    // Loads the window unless it is loaded, then shows it in front.
    static Window& Show() {
        if (Loaded() == nullptr) Instance() = new Window;
        Window& window = *Instance();
        window.show();
        window.raise();
        window.activateWindow();
        return window;
    }
    static void Unload() {
        if (Window* window = Loaded()) window->Unload();
    }

private:
    static QPointer<Window>& Instance() {
        static QPointer<Window> instance;
        return instance;
    }
};

}  // namespace jqv
