#include "platform/qt/QtSettingsStore.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace jqv {
namespace {

class QtSettingsStoreTest : public ::testing::Test {
protected:
    QString IniPath() const { return folder_.filePath("JQVWIN.ini"); }
    QString FileText(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir folder_;
};

TEST_F(QtSettingsStoreTest, MatchesSectionsAndKeysWithoutRegardToCaseKeepingTheStoredSpelling) {
    {
        QtSettingsStore store(IniPath());
        store.SaveSetting("JQVWIN", "Drives", "c", "/home/one");
        store.SaveSetting("jqvwin", "DRIVES", "C", "/home/two");
        EXPECT_EQ(store.GetSetting("JQVWIN", "drives", "C", ""), "/home/two");
    }
    const QString text = FileText(IniPath());
    EXPECT_TRUE(text.contains("[Drives]"));
    EXPECT_TRUE(text.contains("c=/home/two"));
    EXPECT_FALSE(text.contains("C="));
    EXPECT_FALSE(text.contains("DRIVES"));

    QtSettingsStore reopened(IniPath());
    EXPECT_EQ(reopened.GetSetting("JQVWIN", "DRIVES", "C", ""), "/home/two");
    EXPECT_EQ(reopened.GetSetting("JQVWIN", "Drives", "D", "none"), "none");
}

TEST_F(QtSettingsStoreTest, KeepsCodePageTextsAndCommas) {
    QtSettingsStore store(IniPath());
    store.SaveSetting("JQVWIN", "frmJQVWMAIN", "Title", "Caf\xE9 \x80, 1,2");
    QtSettingsStore reopened(IniPath());
    EXPECT_EQ(reopened.GetSetting("JQVWIN", "FRMJQVWMAIN", "title", ""), "Caf\xE9 \x80, 1,2");
}

TEST_F(QtSettingsStoreTest, ReadsAHandWrittenListValueAsText) {
    QFile file(IniPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Options]\nNames=Smith, Jones\n");
    file.close();
    QtSettingsStore store(IniPath());
    EXPECT_EQ(store.GetSetting("JQVWIN", "OPTIONS", "NAMES", ""), "Smith, Jones");
}

TEST_F(QtSettingsStoreTest, DeletesAKeyOrAWholeSection) {
    QtSettingsStore store(IniPath());
    store.SaveSetting("JQVWIN", "Drives", "C", "/c");
    store.SaveSetting("JQVWIN", "Drives", "D", "/d");
    store.SaveSetting("JQVWIN", "Other", "C", "kept");
    store.DeleteSetting("JQVWIN", "drives", "c");
    EXPECT_EQ(store.GetSetting("JQVWIN", "Drives", "C", "gone"), "gone");
    EXPECT_EQ(store.GetSetting("JQVWIN", "Drives", "D", ""), "/d");
    store.DeleteSetting("JQVWIN", "DRIVES", "");
    EXPECT_EQ(store.GetSetting("JQVWIN", "Drives", "D", "gone"), "gone");
    EXPECT_EQ(store.GetSetting("JQVWIN", "Other", "C", ""), "kept");
}

TEST_F(QtSettingsStoreTest, AnotherApplicationGetsAFileOfItsOwnNextToIt) {
    QtSettingsStore store(IniPath());
    store.SaveSetting("Helper", "Main", "Key", "v");
    EXPECT_EQ(store.GetSetting("JQVWIN", "Main", "Key", "none"), "none");
    EXPECT_EQ(store.GetSetting("HELPER", "main", "key", ""), "v");
    EXPECT_TRUE(QFile::exists(folder_.filePath("HELPER.ini")));
}

TEST(QtSettingsStoreDefaultTest, LivesInTheUsersConfigurationFolder) {
    EXPECT_TRUE(QtSettingsStore::DefaultIniPath().endsWith("/JQVWIN/JQVWIN.ini"));
}

}  // namespace
}  // namespace jqv
