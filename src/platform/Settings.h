#pragma once
// The per-user settings store: application, section and key, all matched without regard to case.
// The program installs the QSettings store of platform/qt; tests install a memory store or point
// the QSettings store at a temporary folder.

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace jqv {

constexpr std::string_view kApplicationName = "JQVWIN";

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string GetSetting(std::string_view app, std::string_view section,
                                   std::string_view key, std::string_view defaultValue) = 0;
    virtual void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                             std::string_view value) = 0;
    // An empty key deletes the whole section.
    virtual void DeleteSetting(std::string_view app, std::string_view section,
                               std::string_view key) = 0;
};

// Keeps settings in memory only.
class MemorySettingsStore : public SettingsStore {
public:
    std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view defaultValue) override;
    void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) override;
    void DeleteSetting(std::string_view app, std::string_view section,
                       std::string_view key) override;

private:
    std::map<std::string, std::string> values_;  // "APP\SECTION\KEY" in upper case
};

// The installed store; a memory store until one is installed.
SettingsStore& settings();
void InstallSettingsStore(std::unique_ptr<SettingsStore> store);

// Convenience for the program's own application name.
std::string GetSetting(std::string_view section, std::string_view key,
                       std::string_view defaultValue = "");
void SaveSetting(std::string_view section, std::string_view key, std::string_view value);
// A setting read as a whole number (twips, indexes); fallback when the key holds nothing.
int GetSettingNumber(std::string_view section, std::string_view key, int fallback);

}  // namespace jqv
