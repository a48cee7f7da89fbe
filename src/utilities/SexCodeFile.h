#pragma once
// The work file JQ$VDTMP of data validation, in the work path on channel #5: one byte per person,
// byte n (from 1) the sex field of person n, so the file is as long as the person count. Written
// once by the pre-pass, read by person id.

#include <cstdint>
#include <string>

namespace jqv {

constexpr int kSexCodeChannel = 5;

// Creates the file new ([FILENAME] its path). Throws RunTimeError.
void CreateSexCodeFile();
// Writes the sex bytes of persons 1 to bytes.size().
void WriteSexCodes(const std::string& bytes);
// The sex byte of person id (1 to the count written).
char ReadSexCode(std::int32_t id);
// Closes and deletes the file; failures are ignored.
void DeleteSexCodeFile();

}  // namespace jqv
