#pragma once
// Data validation, setup "DVLD" of the validation program: the selected persons' dates, ages,
// sexes, marriages, children and surnames, each implausible value listed as an error line and
// counted in the "DATVLDT" panel. Never changes the family file.

namespace jqv {

void RunDataValidation();

}  // namespace jqv
