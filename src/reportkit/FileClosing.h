#pragma once
// Closing every open file of the program: all channels, after which the family file counts as
// closed. The report definition and printer definition routines end with it.

namespace jqv {

void CloseEveryFile();

}  // namespace jqv
