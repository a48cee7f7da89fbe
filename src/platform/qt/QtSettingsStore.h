#pragma once
// The per-user settings store over QSettings in INI format. Sections are INI groups; sections
// and keys are matched without regard to case, reusing the spelling already in the file, and new
// ones are stored as given.

#include <QSettings>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "platform/Settings.h"

namespace jqv {

class QtSettingsStore : public SettingsStore {
public:
    // The program's own settings go to iniPath (empty: DefaultIniPath()); another application
    // name gets a file of its own next to it ("NAME.ini").
    explicit QtSettingsStore(const QString& iniPath = QString());
    ~QtSettingsStore() override;

    std::string GetSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view defaultValue) override;
    void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                     std::string_view value) override;
    void DeleteSetting(std::string_view app, std::string_view section,
                       std::string_view key) override;

    // ~/.config/JQVWIN/JQVWIN.ini (under the user's configuration folder).
    static QString DefaultIniPath();
    QString IniPath() const { return iniPath_; }

private:
    QSettings& FileFor(std::string_view app);

    QString iniPath_;
    std::map<std::string, std::unique_ptr<QSettings>> files_;  // by upper-case application name
};

}  // namespace jqv
