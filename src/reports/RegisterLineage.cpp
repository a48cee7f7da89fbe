// The lineage of a register entry: the line of parents from the entry's person up to the
// ancestor at the top of the person's block in the relationship work file, each step with the
// person's child numeral, the parent's register number and the parent's first given name as the
// options ask, then the block ancestor's Ahnentafel number; with option RELA the relationship to
// the base person leads it on a line of its own.

#include <cstdlib>

#include "core/MessageFacility.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageEngine.h"
#include "reports/RegisterEntry.h"
#include "reports/RegisterEntryParts.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterState.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::int16_t kDepthBits = 127;
constexpr std::int16_t kNotByBloodMark = 128;

// The mark of a link code: "*" not natural, "?" uncertain, "*" not by blood (4); none for 0 or
// for a value past the marks.
std::string LinkMark(std::int32_t code) {
    static constexpr std::string_view kMarks = "*? *";
    if (code < 1 || code > 4 || kMarks[static_cast<std::size_t>(code - 1)] == ' ') return {};
    return std::string(1, kMarks[static_cast<std::size_t>(code - 1)]);
}

// The given names up to the first blank; nothing when they begin with a blank or hold none.
std::string FirstGivenName(const std::string& given) {
    const std::size_t blank = given.find(' ');
    if (blank == std::string::npos || blank == 0) return {};
    return given.substr(0, blank);
}

// The child's numeral as the parent's list of children prints it, so that a reader follows it
// from the list to the child's own entry; the work file's count when the list does not hold the
// child. The work file counts only the children it holds (one whose link is not natural only
// when it was built with adoptions), the list every child of the chain.
std::int32_t ListNumeral(std::int16_t parent, RecordNumber child, std::int32_t ordinal) {
    const std::int32_t number = ChildListNumber(parent, child);
    return number > 0 ? number : ordinal;
}

void BuildLineage() {
    const RegisterState& r = CurrentRegister();
    RegisterEntryState& e = CurrentRegisterEntry();
    RelationshipWorkState& work = RelationshipWork();
    e.LineagePieceCount = 0;
    const std::int16_t code = r.EntryCode;
    if (code == 0) return;
    const std::int32_t depth = code & kDepthBits;
    std::string ancestorPiece;
    if (work.WorkHeader.HighestGeneration > 0) {
        const std::int16_t flags = work.CurrentAncestorRecord.Flags;
        const std::int32_t f = r.MarkNotByBlood ? flags : (flags & kLinkCodeBits);
        ancestorPiece = "[" + AncestorNumberText() + LinkMark(f) + "]";
    }
    if (e.LineagePieces.size() < static_cast<std::size_t>(depth) + 2)
        e.LineagePieces.resize(static_cast<std::size_t>(depth) + 2);
    const bool dot = r.LineageNumbers && (r.LineageRomans || r.LineageNames);
    RelDescendantRecord record = work.CurrentDescendantRecord;
    std::int32_t count = 0;
    for (std::int32_t i = 1; i <= depth; ++i) {
        std::string piece = i == 1 ? "(" : ",";
        piece += LinkMark(record.Flags & kLinkCodeBits);
        const std::int32_t ordinal = record.Ordinal;
        const auto child = static_cast<RecordNumber>(std::abs(record.PersonId));
        std::int32_t position = record.Parent;
        std::int16_t kind = 0;
        if (position <= 0) break;
        ReadRelationshipWorkRecord(WorkRecordRequest::PointerRecord, kind, position);
        if (kind == workrecord::kFailure) break;
        record = work.CurrentDescendantRecord;
        const std::int16_t parent = static_cast<std::int16_t>(std::abs(record.PersonId));
        if (r.LineageNumbers)
            piece += LTrim(FormatRomanNumeral(ListNumeral(parent, child, ordinal)));
        if (dot) piece += ".";
        if (r.LineageRomans) piece += Decimal(std::abs(RegisterValueOf(parent)));
        if (r.LineageNames) {
            const std::string given =
                ReadPersonRecord(parent) ? FirstGivenName(Store().CurrentPerson.GivenNames) : "";
            // The blank between number and name only when there is a name.
            if (r.LineageRomans && !given.empty()) piece += " ";
            piece += given;
        }
        e.LineagePieces[static_cast<std::size_t>(++count)] = piece;
    }
    if (count > 0) e.LineagePieces[static_cast<std::size_t>(count)] += ")";
    if (!ancestorPiece.empty()) e.LineagePieces[static_cast<std::size_t>(++count)] = ancestorPiece;
    e.LineagePieceCount = count;
    ReadPersonOrKeep(r.RegisterPerson);
}

void PrintLineage() {
    SharedState& s = state();
    const RegisterState& r = CurrentRegister();
    const RegisterEntryState& e = CurrentRegisterEntry();
    PageState& page = s.ReportPage;
    if (e.LineagePieceCount <= 0) return;
    RegisterProse& w = EntryProse();
    if (r.Relationships) {
        const std::int16_t code = r.EntryCode;
        const auto g = static_cast<std::int16_t>(code / -256);
        const auto d = static_cast<std::int16_t>(code & kDepthBits);
        const std::string sex(1, Store().CurrentPerson.Sex);
        const std::string name =
            FormatRelationshipName("M", sex, g, static_cast<std::int16_t>(g + d), s.RelationWords);
        std::string text = Label(regrslot::kRelationship) + " ";
        if ((code & kNotByBloodMark) != 0) text += "*";
        text += RTrim(name.substr(0, std::min<std::size_t>(12, name.size()))) + "  ";
        text += Label(regrslot::kAfterRelationship);
        const std::int64_t start = page.CurrentColumn > 0 ? page.CurrentColumn : page.IndentColumn;
        w.PutWhole(std::int64_t{page.IndentColumn} - start + 1, text);
        w.Write();
    } else {
        w.Write();
        w.PutAfterBlank(e.LineagePieces[1]);
        w.Write();
    }
    for (std::int32_t i = r.Relationships ? 1 : 2; i <= e.LineagePieceCount && !AnsweredEsc();
         ++i) {
        w.PutWhole(1, e.LineagePieces[static_cast<std::size_t>(i)]);
        w.Write();
    }
    if (r.Relationships) WriteReportLine();
}

}  // namespace

void RegisterLineage(LineageStep mode) {
    try {
        if (mode == LineageStep::Build) {
            BuildLineage();
        } else if (mode == LineageStep::Print) {
            PrintLineage();
        }
    } catch (const RunTimeError& error) {
        ShowErrorMessage("XXXXM098", error.Number(), error.Line());
    }
}

}  // namespace jqv
