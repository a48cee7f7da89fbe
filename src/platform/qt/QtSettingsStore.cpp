#include "platform/qt/QtSettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>

#include "platform/Text.h"
#include "platform/qt/QtText.h"

namespace jqv {

namespace {

// The name as it is already stored (the same spelling first, then any case), or the wanted
// name itself when it is new.
QString StoredName(const QStringList& names, const QString& wanted) {
    if (names.contains(wanted)) return wanted;
    for (const QString& name : names) {
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) return name;
    }
    return wanted;
}

// Enters the section's group for the lifetime of the object.
class SectionGroup {
public:
    SectionGroup(QSettings& settings, std::string_view section) : settings_(settings) {
        settings_.beginGroup(StoredName(settings_.childGroups(), ToQString(section)));
    }
    ~SectionGroup() { settings_.endGroup(); }
    SectionGroup(const SectionGroup&) = delete;
    SectionGroup& operator=(const SectionGroup&) = delete;

    QString KeyName(std::string_view key) const {
        return StoredName(settings_.childKeys(), ToQString(key));
    }

private:
    QSettings& settings_;
};

// A value as text. An INI value with unquoted commas in it reads back as a list.
QString ValueText(const QVariant& value) {
    if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(", ");
    return value.toString();
}

}  // namespace

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : iniPath_(iniPath.isEmpty() ? DefaultIniPath() : iniPath) {}

QtSettingsStore::~QtSettingsStore() = default;

QString QtSettingsStore::DefaultIniPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(folder).filePath(ToQString(kApplicationName) + "/" + ToQString(kApplicationName) +
                                 ".ini");
}

QSettings& QtSettingsStore::FileFor(std::string_view app) {
    const std::string name = UpperAscii(app);
    std::unique_ptr<QSettings>& file = files_[name];
    if (!file) {
        const QString path = name == kApplicationName
                                 ? iniPath_
                                 : QFileInfo(iniPath_).dir().filePath(ToQString(name) + ".ini");
        file = std::make_unique<QSettings>(path, QSettings::IniFormat);
    }
    return *file;
}

std::string QtSettingsStore::GetSetting(std::string_view app, std::string_view section,
                                        std::string_view key, std::string_view defaultValue) {
    QSettings& file = FileFor(app);
    const SectionGroup group(file, section);
    const QVariant value = file.value(group.KeyName(key));
    return value.isValid() ? FromQString(ValueText(value)) : std::string(defaultValue);
}

void QtSettingsStore::SaveSetting(std::string_view app, std::string_view section,
                                  std::string_view key, std::string_view value) {
    QSettings& file = FileFor(app);
    {
        const SectionGroup group(file, section);
        file.setValue(group.KeyName(key), ToQString(value));
    }
    file.sync();
}

void QtSettingsStore::DeleteSetting(std::string_view app, std::string_view section,
                                    std::string_view key) {
    QSettings& file = FileFor(app);
    if (key.empty()) {
        // An empty key removes the whole section (never the whole file).
        if (section.empty()) return;
        file.remove(StoredName(file.childGroups(), ToQString(section)));
    } else {
        const SectionGroup group(file, section);
        file.remove(group.KeyName(key));
    }
    file.sync();
}

}  // namespace jqv
