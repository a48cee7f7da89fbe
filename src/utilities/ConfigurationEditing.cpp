/*
 * Moves configuration fields between the active shared state, a working copy and a saved file. A
 * box number from 0 to 5 picks both a record field and its width, and text is fitted to that width
 * before it is stored. Edits stay in the caller's copy: the comparison takes a fresh snapshot of
 * the active values, and saving adjusts a further copy.
 */
#include "utilities/ConfigurationEditing.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

// In the same box order as the field list in BoxField; the two must change together.
constexpr std::array<std::size_t, kConfigurationBoxes> kWidths = {8, 8, 8, 3, 3, 3};

// The pointer leads into the record passed in and lasts only as long as that record. A box outside
// 0 to 5 makes at() throw.
std::string* BoxField(ConfigRecord& record, int box) {
    std::array<std::string*, kConfigurationBoxes> fields = {
        &record.ConfigTag,   &record.FdfName,       &record.PdfName,
        &record.TablePrefix, &record.MessagePrefix, &record.ReportPrefix};
    return fields.at(static_cast<std::size_t>(box));
}

}  // namespace

ConfigurationCopy ActiveConfigurationCopy() {
    const SharedState& s = state();
    ConfigurationCopy copy;
    copy.Record = s.Configuration;
    // Address lines count from 1, so entry 0 stays as constructed.
    for (std::size_t i = 1; i <= kAddressLineCount; ++i)
        copy.Lines[i] = s.UserAddressLines[i];
    return copy;
}

std::string ConfigurationBoxText(const ConfigurationCopy& copy, int box) {
    ConfigRecord record = copy.Record;
    return *BoxField(record, box);
}

std::size_t ConfigurationBoxWidth(int box) {
    return kWidths.at(static_cast<std::size_t>(box));
}

void SetConfigurationBoxText(ConfigurationCopy& copy, int box, std::string_view text) {
    *BoxField(copy.Record, box) = Fit(text, ConfigurationBoxWidth(box));
}

int DateFormatChoice(const std::string& digit) {
    if (digit == "0") return 0;
    if (digit == "1") return 1;
    if (digit == "2") return 2;
    return 3;
}

bool DiffersFromActive(const ConfigurationCopy& copy) {
    const ConfigurationCopy active = ActiveConfigurationCopy();
    // Starts at box 1, so a changed name in box 0 alone is no difference.
    for (int box = 1; box < kConfigurationBoxes; ++box) {
        // Fitting both sides hides padding: with width 3, "AB" and "AB " compare equal.
        const std::size_t width = ConfigurationBoxWidth(box);
        if (Fit(ConfigurationBoxText(copy, box), width) !=
            Fit(ConfigurationBoxText(active, box), width))
            return true;
    }
    if (Fit(copy.Record.DateFormatDigit, 1) != Fit(active.Record.DateFormatDigit, 1)) return true;
    for (std::size_t i = 1; i <= kAddressLineCount; ++i)
        if (Trim(copy.Lines[i]) != Trim(active.Lines[i])) return true;
    return false;
}

bool WriteConfigurationFile(const ConfigurationCopy& copy) {
    SharedState& s = state();
    ConfigurationCopy written = copy;
    const std::string& digit = written.Record.DateFormatDigit;
    // An empty digit or "7" becomes "0", while "3" is kept. The change is made in written, so the
    // caller's copy keeps its digit.
    if (digit.empty() || digit[0] < '0' || digit[0] > '3') {
        written.Record.DateFormatDigit = "0";
    }
    const std::string name = ConfigurationSaveName(written.Record);
    s.MessageVars.MVAR = name;
    const bool confirmed = ConfirmedByYesKey("CUSTM001");
    CloseMessageWindow();
    if (!confirmed) return false;
    try {
        WriteConfigurationCopy(name, written);
    } catch (const RunTimeError& e) {
        s.MessageVars.FILENAME = name + ".CFG";
        ShowErrorMessage("XXXXM030", e.Number(), e.Line());
        return false;
    }
    return true;
}

}  // namespace jqv
