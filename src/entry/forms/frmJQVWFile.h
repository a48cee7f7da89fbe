#pragma once
// The path/file dialog: every choice of a file or a folder goes through it. LOCATE names the
// kind of file and how much may change (the folder, the file name, or both); the dialog opens on
// the kind's folder with its default name, lists the drives, the folders and the matching files,
// and on OK stores the choice where the system keeps that kind's name or folder.

#include <QDialog>
#include <QListWidget>

#include <array>
#include <string>
#include <string_view>

#include "entry/forms/PathFileKinds.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jqv {

// The folder list: the steps from the drive's root down to the folder, then its subfolders. A
// double click on a line, or Enter on it, moves the list there.
class FolderList : public QListWidget {
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent);

    // The folder shown, as the folder list gives it ("C:\" or "C:\FAMILY\WORK").
    const std::string& Path() const { return path_; }
    // Moves the list to a folder; false (and the list stays) when it cannot be read.
    bool SetPath(std::string_view dosFolder);
    // Moves the list to a line's folder (nothing without a line).
    void Open(const QListWidgetItem* item);
    // The folder of a line.
    std::string PathOf(const QListWidgetItem* item) const;

signals:
    void PathChanged();

private:
    std::string path_;
};

// The file list: the files of a folder that match a pattern.
class FileList : public QListWidget {
    Q_OBJECT
public:
    explicit FileList(QWidget* parent);

    const std::string& Path() const { return path_; }
    const std::string& Pattern() const { return pattern_; }
    void SetPath(std::string_view dosFolder);
    void SetPattern(std::string_view pattern);
    // Under any pattern but "*.*", only the files that begin with the tag ("" any file).
    void SetFileTag(std::string_view tag);

private:
    void Refresh();

    std::string path_;
    std::string pattern_ = "*.*";
    std::string fileTag_;
};

class frmJQVWFile : public QDialog {
    Q_OBJECT
public:
    // Shows the dialog modally for a kind (xType) in a mode (OPT) and returns when it has closed:
    // LastStatus -1, AnswerKey 0 and the full path in [FILENAME] after OK, with the kind's stores
    // written; LastStatus 0 and AnswerKey 27 otherwise, with nothing stored.
    static void LOCATE(std::string_view xType, std::string_view OPT);

    frmJQVWFile();
    ~frmJQVWFile() override;

    // The opening steps of LOCATE, without the modal show.
    void Open(std::string_view xType, std::string_view OPT);
    void cmdButton_Click(int Index);

    // The drive list's drive letter.
    char Drive() const;
    // Selects a drive as the person would; a drive that cannot be read puts the previous one
    // back.
    void SelectDrive(char letter);

    QLineEdit* txtTypeFile = nullptr;
    QComboBox* drvDRIVE = nullptr;
    FolderList* dirPATH = nullptr;
    FileList* filFILE = nullptr;
    QLineEdit* txtFileName = nullptr;
    std::array<QPushButton*, 2> cmdButton{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void drvDRIVE_Change();
    void txtFileName_Change();
    void TogglePattern();
    void SetFileListPattern();
    // The saved place, or centred below the main window.
    void PlaceAtLoad();
    void Unload();

    PathFileKind kind_;
    LocateMode mode_ = LocateMode::Full;
    std::string extension_;
    char previousDrive_ = 'C';
    bool loaded_ = false;
    bool changingName_ = false;
    // The name's extension was added by the box itself, not typed.
    bool appendedExtension_ = false;
};

}  // namespace jqv
