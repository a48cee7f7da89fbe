/*
 * Packs the select file header into its 32-byte form, unpacks it again, and works out where the
 * value bytes begin. Fields have no names or lengths in the file, so the write calls and the read
 * calls must keep the same order and widths; a field moved in one function has to move in the
 * other.
 */
#include "relations/SelectFileLayout.h"

#include "platform/Bytes.h"
#include "relations/SelectRule.h"

namespace jqv {

std::string EncodeSelectFileHeader(const SelectFileHeader& h) {
    ByteWriter out;
    out.U8(static_cast<std::uint8_t>(h.Tag));
    out.U8(h.FileKind);
    out.U8(h.Status);
    out.I16(h.Stamp.Year);
    out.I16(h.Stamp.MonthDay);
    out.I16(h.Stamp.Time);
    out.I16(h.CreatedYear);
    out.I16(h.CreatedMonthDay);
    // Padding before the cut gives exactly four bytes for any length: "AB" is stored as AB and two
    // zero bytes. Otherwise every later field would shift.
    out.Raw(
        std::string(h.ProgramGroup + std::string(kProgramGroupWidth, '\0'), 0, kProgramGroupWidth));
    out.U8(h.Reserved);
    out.U8(h.RuleCount);
    out.U8(h.SecondaryBits);
    out.I16(h.PersonCount);
    out.I16(h.PrimaryCount);
    out.I16(h.SecondaryCount);
    out.I16(h.TotalCount);
    out.I16(h.LowestId);
    out.I16(h.HighestId);
    return out.Take();
}

SelectFileHeader DecodeSelectFileHeader(std::string_view bytes) {
    ByteReader in(bytes.substr(0, kSelectHeaderSize));
    SelectFileHeader h;
    h.Tag = static_cast<char>(in.U8());
    h.FileKind = in.U8();
    h.Status = in.U8();
    h.Stamp.Year = in.I16();
    h.Stamp.MonthDay = in.I16();
    h.Stamp.Time = in.I16();
    h.CreatedYear = in.I16();
    h.CreatedMonthDay = in.I16();
    h.ProgramGroup = in.Text(kProgramGroupWidth);
    h.Reserved = in.U8();
    h.RuleCount = in.U8();
    h.SecondaryBits = in.U8();
    h.PersonCount = in.I16();
    h.PrimaryCount = in.I16();
    h.SecondaryCount = in.I16();
    h.TotalCount = in.I16();
    h.LowestId = in.I16();
    h.HighestId = in.I16();
    return h;
}

std::int64_t SelectValuesOffset(std::int32_t ruleCount) {
    // Two stored rules put the values at 32 + 2 * 159 = 350; without rules they follow the header
    // at 32.
    return static_cast<std::int64_t>(kSelectHeaderSize) +
           static_cast<std::int64_t>(kSelectRuleSize) * ruleCount;
}

}  // namespace jqv
