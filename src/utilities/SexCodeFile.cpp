/*
 * Stores one byte per person at the file position equal to the person's id, so a lookup is a
 * single one-byte read with no index or search.
 */
#include "utilities/SexCodeFile.h"

#include "platform/Channels.h"
#include "utilities/ValidationWorkFiles.h"

namespace jqv {

namespace {

constexpr std::string_view kFileName = "JQ$VDTMP";

}  // namespace

void CreateSexCodeFile() {
    CreateValidationWorkFile(kSexCodeChannel, kFileName);
}

void WriteSexCodes(const std::string& bytes) {
    if (!bytes.empty()) WriteBytes(kSexCodeChannel, 1, bytes);
}

char ReadSexCode(std::int32_t id) {
    return ReadBytes(kSexCodeChannel, id, 1)[0];
}

void DeleteSexCodeFile() {
    DeleteValidationWorkFile(kSexCodeChannel, kFileName);
}

}  // namespace jqv
