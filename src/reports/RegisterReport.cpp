// The body of the register report: collection, numbering, sections and headings.

#include "reports/RegisterProgram.h"

namespace jqv {

void PrintRegisterReport() {}

}  // namespace jqv
