#pragma once
// The configuration window's working copy: its fields as the window's boxes show them, the
// comparison with the active configuration, and saving it after the user's yes.

#include <array>
#include <string>

#include "core/ConfigurationFile.h"

namespace jqv {

// The six boxes: the name, the FDF and PDF names, and the table, message and report prefixes.
constexpr int kConfigurationBoxes = 6;
// The entries of the date list; the last, "INVALID", stands for any digit but 0 to 2.
constexpr std::array<const char*, 4> kDateFormatChoices = {"MM-DD-YYYY", "DD.MM.YYYY", "YYYY.MM.DD",
                                                           "INVALID"};

// The active Configuration and UserAddressLines as a working copy.
ConfigurationCopy ActiveConfigurationCopy();

// The field of box (0 to 5) as stored, and its width.
std::string ConfigurationBoxText(const ConfigurationCopy& copy, int box);
std::size_t ConfigurationBoxWidth(int box);
// Puts the text, blank-padded or cut to the field's width, into the field of box.
void SetConfigurationBoxText(ConfigurationCopy& copy, int box, std::string_view text);

// The date list entry (0 to 3) of a date-format digit.
int DateFormatChoice(const std::string& digit);

// True when the copy's FDF or PDF name, a prefix, the date digit or a line (without leading and
// trailing blanks) differs from the active configuration.
bool DiffersFromActive(const ConfigurationCopy& copy);

// Asks CUSTM001 with the file's name until the yes key, the no key or Esc; on yes writes the copy
// as the file, a date digit above 3 written as "0". True when the file was written. A failed write
// is shown as XXXXM030.
bool WriteConfigurationFile(const ConfigurationCopy& copy);

}  // namespace jqv
