// A whole first task by keyboard only, with the program's dialog keys: the menus by Alt and
// their letters, Family File Setup's Initialize reached by Tab and pressed by Enter, a person
// added and saved, and a list printed by Tab and Enter on Print. The getting-started page names
// Initialize's questions in the order they come.

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "app/forms/mnuJQVWMain.h"
#include "core/LocateFile.h"
#include "core/SharedState.h"
#include "core/forms/DialogKeys.h"
#include "entry/PersonEditing.h"
#include "entry/forms/ButtonBar.h"
#include "entry/forms/PathFileDialogSteps.h"
#include "entry/forms/frmJQVWFile.h"
#include "entry/forms/frmJQVWUPDT.h"
#include "platform/DosPath.h"
#include "platform/Text.h"
#include "platform/qt/QtText.h"
#include "reportkit/forms/UtilityWindow.h"
#include "reportkit/forms/frmJQVWRPgm.h"
#include "reportkit/forms/frmJQVWUPgm.h"
#include "support/Screenshot.h"
#include "support/WhenModalIsUp.h"
#include "utilities/forms/frmJQVWFFDF.h"

namespace jqv {
namespace {

namespace pf = personfield;

// The letter a caption marks with "&", upper-cased; 0 when it marks none.
char MarkedLetter(const QString& caption) {
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] != '&') return caption[i + 1].toUpper().toLatin1();
        ++i;
    }
    return 0;
}

class KeyboardWalkTest : public testing::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        InstallDialogKeys();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        RemoveDialogKeys();
    }

    static QWidget* Focus() { return QApplication::focusWidget(); }
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = Focus() != nullptr ? Focus() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key, modifiers);
    }
    static void Letter(char letter, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::activePopupWidget();
        if (target == nullptr) target = Focus() != nullptr ? Focus() : QApplication::activeWindow();
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, letter, modifiers);
    }
    // Makes the window the active one, as the desktop does when it opens.
    static void Activate(QWidget* window) {
        ASSERT_NE(window, nullptr);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Tab, from where the focus is, until the widget has the focus.
    static void TabTo(QWidget* widget) {
        for (int i = 0; i < 120 && Focus() != widget; ++i)
            Key(Qt::Key_Tab);
        ASSERT_EQ(Focus(), widget) << FromQString(widget->objectName());
    }
    // Alt and the button's letter, and the moment the button shows itself pressed.
    static void AltLetter(QPushButton* button) {
        const char letter = MarkedLetter(button->text());
        ASSERT_NE(letter, 0) << FromQString(button->text());
        bool clicked = false;
        const QMetaObject::Connection watch =
            QObject::connect(button, &QPushButton::clicked, [&clicked] { clicked = true; });
        Letter(letter, Qt::AltModifier);
        const bool pressed = QTest::qWaitFor([&clicked] { return clicked; }, 1000);
        QObject::disconnect(watch);
        ASSERT_TRUE(pressed) << FromQString(button->text());
    }
    // A menu item chosen as a person does it from the keyboard: Alt and the letter of its menu
    // on the bar, then the letters of its submenus and its own.
    void ChooseMenuItem(std::string_view array, std::int16_t index) {
        QAction* item = main_->MenuItem(array, index);
        ASSERT_NE(item, nullptr);
        std::vector<QAction*> path{item};
        // A submenu's own action belongs to the submenu, so the walk climbs by the menus'
        // parents, never deeper than a menu tree goes.
        constexpr std::size_t kDeepestMenu = 8;
        for (auto* menu = qobject_cast<QMenu*>(item->parent());
             menu != nullptr && path.size() <= kDeepestMenu;
             menu = qobject_cast<QMenu*>(menu->parent())) {
            path.insert(path.begin(), menu->menuAction());
            if (main_->menuBar()->actions().contains(menu->menuAction())) break;
        }
        Activate(main_.get());
        for (std::size_t k = 0; k < path.size(); ++k) {
            const char letter = MarkedLetter(path[k]->text());
            ASSERT_NE(letter, 0) << FromQString(path[k]->text());
            Letter(letter, k == 0 ? Qt::AltModifier : Qt::NoModifier);
            QApplication::processEvents();
        }
    }
    QString Names() const { return main_->MFCount[0]->text(); }
};

// No two push buttons of the window share a letter, and every one with a letter or digit in
// its caption has one.
void ExpectLettersOfTheirOwn(QWidget& window) {
    MarkButtonLetters(window);
    std::string captions;
    for (const QPushButton* button : window.findChildren<QPushButton*>())
        if (button->isVisibleTo(&window)) captions += FromQString(button->text()) + " ";
    SCOPED_TRACE(captions);
    std::set<char> letters;
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(&window)) continue;
        const char letter = MarkedLetter(button->text());
        if (letter == 0) continue;
        EXPECT_TRUE(letters.insert(letter).second)
            << FromQString(window.objectName()) << ": " << letter << " twice";
    }
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        const QString caption = button->text();
        const bool lettered = std::any_of(caption.begin(), caption.end(),
                                          [](QChar c) { return c.isLetterOrNumber(); });
        if (button->isVisibleTo(&window) && lettered) {
            EXPECT_NE(MarkedLetter(caption), 0)
                << FromQString(button->objectName()) << " " << FromQString(caption);
        }
    }
}

TEST_F(KeyboardWalkTest, InitializeAPersonAndAListAllFromTheKeyboard) {
    Ui().Answer('N');  // no help getting started
    ASSERT_TRUE(StartMainWindow());
    EXPECT_TRUE(Names().isEmpty());

    // File > Family File Setup; Tab to Initialize and Enter; then Tab to Return and Enter.
    ChooseMenuItem("mnuJQVWMainF", 30);
    frmJQVWFFDF* setup = SingleWindow<frmJQVWFFDF>::Loaded();
    ASSERT_NE(setup, nullptr);
    Activate(setup);
    ExpectLettersOfTheirOwn(*setup);
    testing::SaveScreenshot(*setup, "frmJQVWFFDF-letters");
    Ui().Answer('N');  // long place names
    Ui().Answer('1');  // short addresses
    TabTo(setup->cmdINIT);
    Key(Qt::Key_Return);
    EXPECT_TRUE(Ui().WasShown("XXXXM056")) << "Enter pressed Initialize";
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(Focus(), setup->cmdRETURN) << "Return is the next step";
    TabTo(setup->cmdRETURN);
    Key(Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(SingleWindow<frmJQVWFFDF>::Loaded(), nullptr);
    EXPECT_EQ(Names(), "0");

    // File > Update Family Information; Alt and Add Name's letter, the names typed, Tab to Save
    // and Enter; Alt and Return's letter closes the editor.
    ChooseMenuItem("mnuJQVWMainF", 10);
    frmJQVWUPDT* editor = frmJQVWUPDT::Loaded();
    ASSERT_NE(editor, nullptr);
    Activate(editor);
    AltLetter(editor->cmdNRMNU[1]);
    ASSERT_EQ(Focus(), editor->NRValue[pf::GivenNames]);
    QTest::keyClicks(Focus(), "Anna");
    TabTo(editor->NRValue[pf::Surname]);
    QTest::keyClicks(Focus(), "SMITH");
    TabTo(editor->cmdBUTTON->CMDButton(1));
    ASSERT_EQ(editor->cmdBUTTON->Caption(1), "Save");
    Key(Qt::Key_Return);
    EXPECT_EQ(editor->Editor.CurrentRID, 1) << "saved: the person is shown";
    ExpectLettersOfTheirOwn(*editor);
    AltLetter(editor->cmdNRMNU[5]);
    QApplication::processEvents();
    EXPECT_EQ(frmJQVWUPDT::Loaded(), nullptr);
    EXPECT_EQ(Names(), "1");

    // Reports/Charts > Lists; Tab to Print and Enter prints the list to the screen's viewer.
    ChooseMenuItem("mnuJQVWMainR", 30);
    QWidget* dialog = VisibleWindow("frmJQVWRPgm");
    ASSERT_NE(dialog, nullptr);
    Activate(dialog);
    ExpectLettersOfTheirOwn(*dialog);
    testing::SaveScreenshot(*dialog, "frmJQVWRPgm-letters");
    Ui().Answer('1');  // the detail form
    Ui().Answer('2');  // in ID order
    TabTo(dialog->findChild<QPushButton*>("cmdPrint"));
    Key(Qt::Key_Return);
    EXPECT_TRUE(Ui().WasShown("LISTM007")) << "Enter pressed Print";
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_NE(VisibleWindow("frmJQVWView"), nullptr) << "the list is on the screen";
}

// Utilities > GEDCOM > Import, and the file chosen from the keyboard two folders below the one
// the dialog opens on: Tab to the folder list, the arrow keys and Enter open each folder, Tab
// back to the name, the whole name typed, and Enter imports it.
TEST_F(KeyboardWalkTest, AGedcomFileTwoFoldersDownIsChosenAndImportedFromTheKeyboard) {
    ASSERT_TRUE(StartWithAnEmptyFamilyFile());

    const std::filesystem::path transfer = HostPath(state().Setups.TransferFilePath);
    std::filesystem::create_directories(transfer / "downloads" / "queen");
    std::ofstream(transfer / "downloads" / "queen" / "QUEEN.GED", std::ios::binary)
        << "0 HEAD\r\n1 SOUR TEST\r\n1 GEDC\r\n2 VERS 5.5\r\n1 CHAR ASCII\r\n"
           "0 @I1@ INDI\r\n1 NAME Hal /King/\r\n1 SEX M\r\n1 FAMS @F1@\r\n"
           "0 @I2@ INDI\r\n1 NAME Anne /Queen/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
           "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n0 TRLR\r\n";
    InstallLocateDialog(&frmJQVWFile::LOCATE);
    main_->MenuClick("mnuJQVWMainU42", 10);  // Utilities > GEDCOM > Import
    frmJQVWUPgm* gedcom = frmJQVWUPgm::Loaded();
    ASSERT_NE(gedcom, nullptr);
    std::string chosen;
    testing::WhenModalIsUp<frmJQVWFile>([&chosen](frmJQVWFile& dialog) {
        [&] {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
            TabTo(dialog.dirPATH);
            testing::OpenFolderByKeys(dialog, "downloads");
            testing::OpenFolderByKeys(dialog, "queen");
            TabTo(dialog.txtFileName);
            QTest::keyClicks(Focus(), "queen.ged");
            chosen = FromQString(dialog.txtFileName->text());
            testing::SaveScreenshot(dialog, "frmJQVWFile-keyboard");
            Key(Qt::Key_Return);
        }();
        if (dialog.isVisible()) dialog.reject();
    });
    Ui().Answer('1');    // the tags
    Ui().Answer('Y');    // import it
    Ui().AnswerEnter();  // long places into notes: as offered
    Ui().AnswerEnter();  // the end of the import
    Activate(gedcom);
    TabTo(gedcom->CMDButton[2]);  // Process
    Key(Qt::Key_Return);
    InstallLocateDialog({});
    frmJQVWUPgm::UnloadWindow();
    EXPECT_EQ(chosen, "QUEEN.GED");
    EXPECT_TRUE(Ui().AllAnswersUsed());
    EXPECT_EQ(Names(), "2");
    EXPECT_EQ(RTrim(state().Setups.FileNameTable[11]), "QUEEN.GED");
}

// Every button of the editors' menus gets a keyboard letter, where the others leave one free.
TEST_F(KeyboardWalkTest, TheEditorsMenusGiveEveryButtonALetter) {
    ASSERT_TRUE(StartWithAnEmptyFamilyFile());
    main_->MenuClick("mnuJQVWMainF", 10);
    frmJQVWUPDT* editor = frmJQVWUPDT::Loaded();
    ASSERT_NE(editor, nullptr);
    editor->cmdNRMNU[1]->click();  // Add Name
    editor->NRValue[pf::GivenNames]->setText("Anna");
    editor->cmdBUTTON->CMDButton(1)->click();  // Save
    ASSERT_EQ(editor->Editor.CurrentRID, 1);
    struct Step {
        const char* caption;  // pressed to reach the menu
        const char* shows;    // a caption the menu then shows
    };
    for (const Step step :
         {Step{"Update", "Add"}, Step{"Cancel", "Update"}, Step{"Other", "Res"}}) {
        SCOPED_TRACE(step.caption);
        for (int i = 1; i <= 5; ++i) {
            if (editor->cmdBUTTON->Caption(i) != step.caption) continue;
            editor->cmdBUTTON->CMDButton(i)->click();
            break;
        }
        bool shown = false;
        for (int i = 1; i <= 5; ++i)
            shown = shown || editor->cmdBUTTON->Caption(i) == step.shows;
        ASSERT_TRUE(shown) << step.shows;
        ExpectLettersOfTheirOwn(*editor);
    }
    testing::SaveScreenshot(*editor, "frmJQVWUPDT-letters");
}

TEST_F(KeyboardWalkTest, TheGettingStartedPageNamesInitializesQuestionsInTheOrderAsked) {
    Ui().Answer('N');
    ASSERT_TRUE(StartMainWindow());
    main_->MenuClick("mnuJQVWMainF", 30);
    frmJQVWFFDF* setup = SingleWindow<frmJQVWFFDF>::Loaded();
    ASSERT_NE(setup, nullptr);
    Ui().Answer('N');
    Ui().Answer('1');
    setup->cmdINIT->click();
    // The questions, as asked.
    const std::vector<std::string> codes = Ui().ShownCodes();
    const auto places = std::find(codes.begin(), codes.end(), "XXXXM056");
    const auto addresses = std::find(codes.begin(), codes.end(), "XXXXM053");
    ASSERT_NE(places, codes.end());
    ASSERT_NE(addresses, codes.end());
    ASSERT_LT(places, addresses) << "long place names are asked first";
    // The page, as the program ships it.
    std::ifstream in(testing::RuntimeFolder() / "JQVWIN-Help" / "Startup.html");
    ASSERT_TRUE(in);
    std::stringstream page;
    page << in.rdbuf();
    const std::string text = page.str();
    const std::size_t longPlaces = text.find("long place names");
    const std::size_t addressFormat = text.find("address format");
    ASSERT_NE(longPlaces, std::string::npos);
    ASSERT_NE(addressFormat, std::string::npos);
    EXPECT_LT(longPlaces, addressFormat);
}

TEST_F(KeyboardWalkTest, TheMainWindowsTitleNamesNoOtherDesktop) {
    Ui().Answer('N');
    ASSERT_TRUE(StartMainWindow());
    EXPECT_FALSE(main_->windowTitle().contains("Windows"));
    EXPECT_TRUE(main_->windowTitle().contains("JQVWIN - Velmora"));
}

}  // namespace
}  // namespace jqv
