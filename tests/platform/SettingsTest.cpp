#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <memory>

namespace jqv {
namespace {

TEST(MemorySettingsStoreTest, MatchesApplicationSectionAndKeyWithoutRegardToCase) {
    MemorySettingsStore store;
    store.SaveSetting("JQVWIN", "frmJQVWMAIN", "Left", "120");
    EXPECT_EQ(store.GetSetting("jqvwin", "FRMJQVWMAIN", "LEFT", "0"), "120");
    store.SaveSetting("jqvWin", "frmjqvwmain", "left", "240");
    EXPECT_EQ(store.GetSetting("JQVWIN", "frmJQVWMAIN", "Left", "0"), "240");
    EXPECT_EQ(store.GetSetting("JQVWIN", "frmJQVWMAIN", "Top", "0"), "0");
    EXPECT_EQ(store.GetSetting("OTHER", "frmJQVWMAIN", "Left", "none"), "none");
}

TEST(MemorySettingsStoreTest, DeletesAKeyOrAWholeSection) {
    MemorySettingsStore store;
    store.SaveSetting("JQVWIN", "Drives", "C", "/home");
    store.SaveSetting("JQVWIN", "Drives", "D", "/data");
    store.SaveSetting("JQVWIN", "DrivesToo", "C", "kept");
    store.DeleteSetting("JQVWIN", "drives", "c");
    EXPECT_EQ(store.GetSetting("JQVWIN", "Drives", "C", "gone"), "gone");
    EXPECT_EQ(store.GetSetting("JQVWIN", "Drives", "D", ""), "/data");
    store.DeleteSetting("JQVWIN", "DRIVES", "");
    EXPECT_EQ(store.GetSetting("JQVWIN", "Drives", "D", "gone"), "gone");
    EXPECT_EQ(store.GetSetting("JQVWIN", "DrivesToo", "C", ""), "kept");
}

TEST(SettingsTest, ConvenienceCallsUseTheProgramsApplicationInTheInstalledStore) {
    auto store = std::make_unique<MemorySettingsStore>();
    MemorySettingsStore& installed = *store;
    InstallSettingsStore(std::move(store));
    SaveSetting("Options", "Printer", "PDF");
    EXPECT_EQ(installed.GetSetting("JQVWIN", "OPTIONS", "printer", ""), "PDF");
    EXPECT_EQ(GetSetting("options", "PRINTER"), "PDF");
    EXPECT_EQ(GetSetting("options", "Missing", "dflt"), "dflt");
    InstallSettingsStore(nullptr);
    EXPECT_EQ(GetSetting("Options", "Printer"), "");
}

}  // namespace
}  // namespace jqv
