// The configuration window over an active configuration: editing and RESTORE, LOAD of valid,
// foreign, editorless and missing files, SAVE checked byte for byte after the yes key, nothing
// written after the no key or Esc, the date digit as written, and RETURN.

#include "utilities/forms/frmJQVWCUST.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "core/ProgramRegistry.h"
#include "core/SharedState.h"
#include "platform/Settings.h"
#include "platform/Text.h"
#include "platform/Twips.h"
#include "platform/qt/QtText.h"
#include "support/Screenshot.h"
#include "support/TestEnvironment.h"
#include "utilities/ViewerFixtures.h"
#include "utilities/forms/UtilitiesRegistration.h"

namespace jqv {
namespace {

using Window = SingleWindow<frmJQVWCUST>;

ConfigRecord ActiveRecord() {
    ConfigRecord c;
    c.ConfigTag = "JQVCONFG";
    c.DateFormatDigit = "1";
    c.FdfName = "SMITHS  ";
    c.PdfName = "LASER   ";
    c.TablePrefix = "DEU";
    c.MessagePrefix = "JQV";  // the compiled messages
    c.ThirdPrefix = "ITA";
    c.ReportPrefix = "ESP";
    c.ColourAttributes = std::string("\x1f\x70\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09", 12);
    c.ConfigWord1 = 12;
    c.ConfigWord2 = 1;
    c.EditorName = "NOTEPAD ";
    c.ConfigFlags = std::string("\x01\x00YN\xff", 5);
    return c;
}

const AddressLines kActiveLines = {"", "Ann Smith", "12 Mill Lane", "", "Velmora", ""};

class frmJQVWCUSTTest : public testing::TestEnvironment {
protected:
    void SetUp() override {
        TestEnvironment::SetUp();
        testing::LoadCompiledDefinitionFiles(Folder());
        ASSERT_TRUE(Ui().Shown().empty());
        SharedState& s = state();
        s.Configuration = ActiveRecord();
        for (std::size_t i = 1; i <= kAddressLineCount; ++i)
            s.UserAddressLines[i] = kActiveLines[i];
        s.Programs.CustomizationMode = "PARMS";
    }
    void TearDown() override {
        Window::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ClearRegistry();
        TestEnvironment::TearDown();
    }

    static frmJQVWCUST& Open() {
        frmJQVWCUST& w = Window::Show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
    static std::string Text(const QLineEdit* box) { return FromQString(box->text()); }
    static std::string Caption(const QPushButton* button) { return FromQString(button->text()); }
    static void ChooseDate(frmJQVWCUST& w, int row) {
        QListWidgetItem* item = w.lbDateFMT->item(row);
        QTest::mouseClick(w.lbDateFMT->viewport(), Qt::LeftButton, {},
                          w.lbDateFMT->visualItemRect(item).center());
    }
    void WriteConfig(const std::string& name, const ConfigRecord& record,
                     const AddressLines& lines) const {
        WriteFile(name + ".CFG", EncodeConfigRecord(record) + EncodeAddressLines(lines));
    }
    bool Exists(const std::string& name) const { return std::filesystem::exists(Folder() / name); }
};

TEST_F(frmJQVWCUSTTest, OpensOnTheActiveConfiguration) {
    RegisterUtilitiesWindows();
    ASSERT_NE(FindWindow("frmJQVWCUST"), nullptr);
    ASSERT_TRUE(ShowWindow("frmJQVWCUST"));
    frmJQVWCUST& w = *Window::Loaded();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.windowTitle(), "JQVWPARM - JQV Customization");
    EXPECT_EQ(state().ProgramContext.CurrentProgramName, "JQVCUST");
    EXPECT_NEAR(PixelsToTwips(w.width()), 7785, 15);
    EXPECT_NEAR(PixelsToTwips(w.height()), 5310, 15);
    EXPECT_TRUE(w.frameParameters->isVisible());
    EXPECT_EQ(w.frameParameters->title(), "Configuration Parameters");
    const std::vector<std::string> boxes = {"JQVCONFG", "SMITHS  ", "LASER   ",
                                            "DEU",      "JQV",      "ESP"};
    for (int i = 1; i <= kConfigurationBoxes; ++i)
        EXPECT_EQ(Text(w.Data[i]), boxes[static_cast<std::size_t>(i - 1)]) << i;
    EXPECT_EQ(FromQString(w.lbDateFMT->currentItem()->text()), "DD.MM.YYYY");
    EXPECT_EQ(Text(w.Data1[1]), "Ann Smith");
    EXPECT_EQ(Text(w.Data1[4]), "Velmora");
    EXPECT_EQ(Caption(w.cmdRETURN), "RETURN");
    EXPECT_EQ(w.WorkingCopy().Record.FdfName, "SMITHS  ");
    EXPECT_TRUE(Ui().Shown().empty());
    testing::SaveScreenshot(w, "frmJQVWCUST");
}

TEST_F(frmJQVWCUSTTest, AnotherModeLeavesTheFrameHidden) {
    state().Programs.CustomizationMode = "TABLS";
    frmJQVWCUST& w = Open();
    EXPECT_FALSE(w.frameParameters->isVisible());
}

TEST_F(frmJQVWCUSTTest, EditsGoIntoTheWorkingCopyAndRestoreShowsTheActiveValues) {
    frmJQVWCUST& w = Open();
    w.Data[2]->setText("JONES");
    EXPECT_EQ(w.WorkingCopy().Record.FdfName, "JONES   ");
    EXPECT_EQ(Caption(w.cmdRETURN), "RESTORE");
    w.Data[4]->setText("ABCDE");  // cut to the prefix's width
    EXPECT_EQ(w.WorkingCopy().Record.TablePrefix, "ABC");
    w.Data1[3]->setText("Upper Street");
    EXPECT_EQ(w.WorkingCopy().Lines[3], "Upper Street");
    EXPECT_EQ(state().Configuration.FdfName, "SMITHS  ");  // the active one stays

    w.cmdRETURN->click();
    EXPECT_EQ(Caption(w.cmdRETURN), "RETURN");
    EXPECT_EQ(Text(w.Data[2]), "SMITHS  ");
    EXPECT_EQ(Text(w.Data1[3]), "");
    EXPECT_EQ(w.WorkingCopy().Record.FdfName, "SMITHS  ");
    EXPECT_EQ(w.WorkingCopy().Lines[3], "");
    EXPECT_NE(Window::Loaded(), nullptr);
}

TEST_F(frmJQVWCUSTTest, TheDateListMarksAChangeOnlyForAnotherDigit) {
    frmJQVWCUST& w = Open();
    ChooseDate(w, 1);
    EXPECT_EQ(Caption(w.cmdRETURN), "RETURN");
    ChooseDate(w, 3);
    EXPECT_EQ(w.WorkingCopy().Record.DateFormatDigit, "3");
    EXPECT_EQ(Caption(w.cmdRETURN), "RESTORE");
}

TEST_F(frmJQVWCUSTTest, LoadJudgesAFileByItsEditorField) {
    ConfigRecord version2 = ActiveRecord();
    version2.ConfigVersion = 2;
    version2.FdfName = "OTHERS  ";
    WriteConfig("VERSION2", version2, {"", "Bob Lee", "", "", "", ""});
    ConfigRecord noEditor = ActiveRecord();
    noEditor.EditorName = std::string("\0VI     ", 8);
    WriteConfig("NOEDITOR", noEditor, kActiveLines);
    WriteConfig("SAME", ActiveRecord(), {"", " Ann Smith ", "12 Mill Lane", "", "Velmora", ""});
    WriteFile("SHORT.CFG", EncodeConfigRecord(ActiveRecord()).substr(0, 40));

    frmJQVWCUST& w = Open();
    // Another version is taken as read while its editor field is not empty.
    w.Data[1]->setText("VERSION2");
    w.cmdLOAD->click();
    EXPECT_EQ(w.WorkingCopy().Record.ConfigTag, "JQVCONFG");
    EXPECT_EQ(w.WorkingCopy().Record.ConfigVersion, 2);
    EXPECT_EQ(Text(w.Data[1]), "JQVCONFG");
    EXPECT_EQ(Text(w.Data[2]), "OTHERS  ");
    EXPECT_EQ(Text(w.Data1[1]), "Bob Lee");
    EXPECT_EQ(Caption(w.cmdRETURN), "RESTORE");

    // The programs' own tag and version take the file's name.
    w.Data[1]->setText(" SAME ");
    w.cmdLOAD->click();
    EXPECT_EQ(w.WorkingCopy().Record.ConfigTag, "SAME    ");
    EXPECT_EQ(w.WorkingCopy().Record.ColourAttributes, ActiveRecord().ColourAttributes);
    EXPECT_EQ(Caption(w.cmdRETURN), "RETURN");  // lines compared without outer blanks

    const std::vector<std::pair<const char*, const char*>> defaults = {
        {"NOEDITOR", "INVALID"}, {"MISSING", "NOTFOUND"}, {"SHORT", "NOTFOUND"}};
    for (const auto& [name, tag] : defaults) {
        w.Data[1]->setText(name);
        w.cmdLOAD->click();
        const ConfigurationCopy& copy = w.WorkingCopy();
        EXPECT_EQ(copy.Record.ConfigTag, tag) << name;
        EXPECT_EQ(copy.Record.FdfName, "JQVFILES") << name;
        EXPECT_EQ(copy.Record.EditorName, "EDIT") << name;
        EXPECT_EQ(copy.Lines, AddressLines{}) << name;
        EXPECT_EQ(Text(w.Data[1]), tag) << name;
        EXPECT_EQ(FromQString(w.lbDateFMT->currentItem()->text()), "MM-DD-YYYY") << name;
        EXPECT_EQ(Caption(w.cmdRETURN), "RESTORE") << name;
    }
    EXPECT_TRUE(Ui().Shown().empty());
}

TEST_F(frmJQVWCUSTTest, LoadSetsTheReservedWords) {
    ConfigRecord c = ActiveRecord();
    c.ConfigWord1 = 0;
    c.ConfigWord2 = 9;
    WriteConfig("WORDS", c, {});
    frmJQVWCUST& w = Open();
    w.Data[1]->setText("WORDS");
    w.cmdLOAD->click();
    EXPECT_EQ(w.WorkingCopy().Record.ConfigWord1, 63);
    EXPECT_EQ(w.WorkingCopy().Record.ConfigWord2, 1);
}

TEST_F(frmJQVWCUSTTest, SaveAfterTheYesKeyWritesTheWorkingCopy) {
    state().Configuration.ConfigTag = "NOTFOUND";
    // A longer old file leaves nothing behind.
    WriteFile("JQVCONFG.CFG", std::string(2000, 'x'));
    frmJQVWCUST& w = Open();
    w.Data[3]->setText("INKJET");
    w.Data1[2]->setText("3 Long Row");
    Ui().Answer('X');  // any other key asks again
    Ui().Answer('Y');
    w.cmdSAVE->click();
    ASSERT_EQ(Ui().Shown().size(), 2u);
    EXPECT_EQ(Ui().Shown()[0].code, "CUSTM001");
    EXPECT_NE(Ui().Shown()[0].text.find("JQVCONFG"), std::string::npos);
    EXPECT_EQ(Caption(w.cmdRETURN), "RETURN");

    ConfigRecord expected = ActiveRecord();
    expected.ConfigTag = "JQVCONFG";
    expected.PdfName = "INKJET  ";
    AddressLines lines = kActiveLines;
    lines[2] = "3 Long Row";
    EXPECT_EQ(ReadFile("JQVCONFG.CFG"), BuildConfigurationFile(expected, lines));
    const std::string bytes = ReadFile("JQVCONFG.CFG");
    EXPECT_EQ(bytes.substr(0, 10), std::string("JQVCONFG\x01\x00", 10));
    EXPECT_EQ(bytes.substr(69, 10),
              "\x09"
              "Ann Smith");
    EXPECT_EQ(bytes.size(), 69u + 10 + 11 + 1 + 8 + 1);
}

TEST_F(frmJQVWCUSTTest, SaveUnderAnotherNameCarriesTheProgramsTag) {
    frmJQVWCUST& w = Open();
    w.Data[1]->setText("family");
    Ui().Answer('Y');
    w.cmdSAVE->click();
    EXPECT_TRUE(Exists("family.CFG") || Exists("FAMILY.CFG"));
    ConfigurationCopy back = ReadConfigurationFile("family");
    EXPECT_EQ(back.Record.ConfigTag, "family  ");
    EXPECT_EQ(back.Record.FdfName, "SMITHS  ");
    EXPECT_EQ(back.Lines, kActiveLines);
}

TEST_F(frmJQVWCUSTTest, TheNoKeyAndEscWriteNothing) {
    WriteFile("JQVCONFG.CFG", "old bytes");
    frmJQVWCUST& w = Open();
    w.Data[2]->setText("JONES");
    for (const int key : {static_cast<int>('N'), 27}) {
        Ui().Answer(key);
        w.cmdSAVE->click();
        EXPECT_EQ(ReadFile("JQVCONFG.CFG"), "old bytes");
        EXPECT_EQ(Caption(w.cmdRETURN), "RESTORE");
    }
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWCUSTTest, AFailedWriteIsShownKeepsTheChangeAndLeavesTheOldFile) {
    // The new file cannot be written beside the old one.
    WriteFile("JQVCONFG.CFG", "old bytes");
    std::filesystem::create_directory(Folder() / "JQVCONFG.CF$");
    frmJQVWCUST& w = Open();
    w.Data[2]->setText("JONES");
    Ui().Answer('Y');
    Ui().AnswerEnter();
    w.cmdSAVE->click();
    EXPECT_TRUE(Ui().WasShown("XXXXM030"));
    EXPECT_EQ(Caption(w.cmdRETURN), "RESTORE");
    EXPECT_EQ(ReadFile("JQVCONFG.CFG"), "old bytes");
    EXPECT_TRUE(Ui().AllAnswersUsed());
}

TEST_F(frmJQVWCUSTTest, TheDateDigitIsWrittenAsChosenAndFiveAsZero) {
    ConfigRecord five = ActiveRecord();
    five.DateFormatDigit = "5";
    WriteConfig("FIVE", five, {});
    frmJQVWCUST& w = Open();
    w.Data[1]->setText("FIVE");
    w.cmdLOAD->click();
    EXPECT_EQ(FromQString(w.lbDateFMT->currentItem()->text()), "INVALID");
    EXPECT_EQ(w.WorkingCopy().Record.DateFormatDigit, "5");
    Ui().Answer('Y');
    w.cmdSAVE->click();
    EXPECT_EQ(ReadFile("FIVE.CFG")[11], '0');

    ChooseDate(w, 3);
    Ui().Answer('Y');
    w.cmdSAVE->click();
    EXPECT_EQ(ReadFile("FIVE.CFG")[11], '3');
}

TEST_F(frmJQVWCUSTTest, AForeignTagThatIsNoPlainNameSavesAsJqvconfg) {
    ConfigRecord foreign = ActiveRecord();
    foreign.ConfigTag = "../X.Y";
    foreign.ConfigVersion = 3;
    WriteConfig("FOREIGN", foreign, {});
    frmJQVWCUST& w = Open();
    w.Data[1]->setText("FOREIGN");
    w.cmdLOAD->click();
    EXPECT_EQ(Text(w.Data[1]), "../X.Y  ");
    Ui().Answer('Y');
    w.cmdSAVE->click();
    EXPECT_TRUE(Exists("JQVCONFG.CFG"));
    EXPECT_EQ(ReadFile("JQVCONFG.CFG").substr(0, 10), std::string("JQVCONFG\x01\x00", 10));
}

TEST_F(frmJQVWCUSTTest, ReturnClosesTheWindowAndKeepsItsPlace) {
    frmJQVWCUST& w = Open();
    w.move(300, 200);
    w.cmdRETURN->click();
    EXPECT_EQ(Window::Loaded(), nullptr);
    EXPECT_EQ(GetSetting("frmCUST", "Top"), std::to_string(200 * 15));
    EXPECT_EQ(GetSetting("frmCUST", "Left"), std::to_string(300 * 15));
}

}  // namespace
}  // namespace jqv
