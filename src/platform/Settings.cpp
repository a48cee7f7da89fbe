/*
 * Reads and writes settings through one replaceable store, which starts as a store in memory. The
 * free functions add the program's application name and pass the call to whichever store is
 * installed at that moment. The memory store joins application, section and key into one
 * upper-case map key, which is what makes matching ignore case and lets a section be removed as a
 * range.
 */
#include "platform/Settings.h"

#include "platform/Text.h"

namespace jqv {

namespace {

std::string SectionPrefix(std::string_view app, std::string_view section) {
    std::string prefix = UpperAscii(app);
    prefix += '\\';
    prefix += UpperAscii(section);
    prefix += '\\';
    return prefix;
}

std::string ValueKey(std::string_view app, std::string_view section, std::string_view key) {
    return SectionPrefix(app, section) + UpperAscii(key);
}

std::unique_ptr<SettingsStore>& InstalledStore() {
    static std::unique_ptr<SettingsStore> store = std::make_unique<MemorySettingsStore>();
    return store;
}

}  // namespace

std::string MemorySettingsStore::GetSetting(std::string_view app, std::string_view section,
                                            std::string_view key, std::string_view defaultValue) {
    const auto found = values_.find(ValueKey(app, section, key));
    // The default answers only for a missing key; a value saved as empty comes back empty.
    return found == values_.end() ? std::string(defaultValue) : found->second;
}

void MemorySettingsStore::SaveSetting(std::string_view app, std::string_view section,
                                      std::string_view key, std::string_view value) {
    values_[ValueKey(app, section, key)] = std::string(value);
}

void MemorySettingsStore::DeleteSetting(std::string_view app, std::string_view section,
                                        std::string_view key) {
    if (!key.empty()) {
        values_.erase(ValueKey(app, section, key));
        return;
    }
    // An empty key removes the whole section.
    const std::string prefix = SectionPrefix(app, section);
    // The map is sorted, so a section's keys lie side by side from here on. The backslash ending
    // the prefix keeps a longer name out: deleting section "PRINT" stops before "PRINTER\".
    auto it = values_.lower_bound(prefix);
    while (it != values_.end() && it->first.compare(0, prefix.size(), prefix) == 0)
        it = values_.erase(it);
}

SettingsStore& settings() {
    return *InstalledStore();
}

void InstallSettingsStore(std::unique_ptr<SettingsStore> store) {
    // A null store is replaced by an empty memory store, so settings always has one to return. The
    // former store is destroyed here, and references to it end with it.
    InstalledStore() = store ? std::move(store) : std::make_unique<MemorySettingsStore>();
}

std::string GetSetting(std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
    return settings().GetSetting(kApplicationName, section, key, defaultValue);
}

int GetSettingNumber(std::string_view section, std::string_view key, int fallback) {
    const std::string value = GetSetting(section, key, "");
    // Val reads leading digits, so "12 abc" gives 12 and "abc" gives 0, not the fallback.
    return value.empty() ? fallback : static_cast<int>(Val(value));
}

void SaveSetting(std::string_view section, std::string_view key, std::string_view value) {
    settings().SaveSetting(kApplicationName, section, key, value);
}

}  // namespace jqv
