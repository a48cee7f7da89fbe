#pragma once
// The notes editor, "JQVWNOTE - Comments": the free-text notes of one person, address, family,
// event or misc record, as one multi-line text. The record side is entry/NoteEditing; this
// window holds the text box, its line counters and the question about unsaved notes.

#include <cstdint>
#include <string>
#include <vector>

#include "entry/forms/EditingWindow.h"
#include "store/RecordNumber.h"

class QFrame;
class QLineEdit;
class QPlainTextEdit;

namespace jqv {

class frmJQVWNote : public EditingWindow {
    Q_OBJECT
public:
    // The loaded editor, or nullptr.
    static frmJQVWNote* Loaded();
    // Opens the editor on the notes whose head is X for the owner of kind Y and number z. While
    // the loaded editor holds unsaved notes, the question about them comes first; any answer
    // but yes keeps the notes and their owner.
    static void ViewCOMMENTS(std::int16_t X, std::int16_t Y, std::int16_t z);
    // Unloads the editor when it is loaded; false when the person kept the unsaved notes.
    static bool UnloadWindow();

    // The question about unsaved notes: true when the window may close (LastStatus -1), false
    // when the person kept them (LastStatus 0).
    bool MayDropChanges();
    // The text as shown, lines ended by CR LF.
    std::string ShownText() const;

    RecordNumber Head = 0;
    std::uint8_t OwnerKind = 0;
    RecordNumber OwnerId = 0;
    std::vector<RecordNumber> Lines;
    std::string LoadedText;

    QPlainTextEdit* txtNOTES = nullptr;
    QFrame* NoteMNUFrame = nullptr;
    QPushButton* cmdSAVE = nullptr;
    QLineEdit* txtLNUM = nullptr;
    QLineEdit* txtLCNT = nullptr;
    QPushButton* cmdRETURN = nullptr;

protected:
    bool QueryUnload() override;
    void Unloaded() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmJQVWNote();
    ~frmJQVWNote() override;

    // Loads the notes of the window's owner; false when the load stopped.
    bool LoadNotes();
    void cmdSAVE_Click();
    void UpdateCounters();
    // The windows the editor keeps disabled while it is open, by its owner's kind.
    void DisableOwners();
    void EnableOwners();
};

}  // namespace jqv
