// The lineage of a register entry: the line of parents from the entry's person up to the
// ancestor at the top of the person's block in the relationship work file, each step with the
// person's child numeral, the parent's register number and the parent's first given name as the
// options ask, then the block ancestor's Ahnentafel number; with option RELA the relationship to
// the base person leads it on a line of its own.

#include <algorithm>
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
    const std::int32_t number = ListedChildNumber(parent, child);
    return number > 0 ? number : ordinal;
}

using WalkedRecord = LineageRecord;

// Reads the descendant record at position with its level; false when it cannot be read.
bool ReadWithLevel(std::int32_t position, WalkedRecord& walked) {
    std::int16_t kind = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::RelationRecord, kind, position);
    if (kind == workrecord::kFailure) return false;
    const RelationshipWorkState& work = RelationshipWork();
    walked = {position, work.CurrentDescendantRecord, work.CurrentDescendantLevel.Generation,
              work.CurrentDescendantLevel.Depth};
    return true;
}

// The person of the parent record at position; 0 when there is none or it cannot be read.
std::int32_t ParentPerson(std::int32_t position) {
    if (position <= 0) return 0;
    std::int16_t kind = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::PointerRecord, kind, position);
    if (kind == workrecord::kFailure) return 0;
    return std::abs(std::int32_t{RelationshipWork().CurrentDescendantRecord.PersonId});
}

// The record of the walk for the person met at record at: of the person's records in the
// block, the first in the file whose parent has an entry, since that parent's children list
// numbers the person and the reader can walk the lineage back through it; at itself when no
// parent in the block has an entry. A person who descends through both parents is thus
// followed through the same parent in every lineage, the person's own entry's included. The
// walk over the records is bounded by the file's record count.
WalkedRecord NumberingRecord(const WalkedRecord& at, std::int16_t block) {
    const std::int32_t limit = std::max(RelationshipWork().WorkHeader.RecordCount, 1);
    WalkedRecord walked = at;
    for (std::int32_t n = 0; walked.Record.PersonId < 0 && n < limit; ++n) {
        const std::int32_t previous = walked.Record.FirstChild;
        if (previous <= 0 || !ReadWithLevel(previous, walked)) return at;
    }
    for (std::int32_t n = 0; n < limit; ++n) {
        const std::int32_t parent = walked.Block == block ? ParentPerson(walked.Record.Parent) : 0;
        if (parent > 0 && RegisterValueOf(parent) > 0) return walked;
        const std::int32_t next = walked.Record.NextOccurrence;
        if (next <= 0 || !ReadWithLevel(next, walked)) break;
    }
    return at;
}

// NumberingRecord, found once from a record of each person while the work file reads soundly,
// as the work file and the register numbers stay as they are while the entries print.
WalkedRecord KeptNumberingRecord(const WalkedRecord& at, std::int16_t block) {
    KeptValues<LineageNumbering>& kept = CurrentRegister().Numberings;
    const std::int32_t person = std::abs(std::int32_t{at.Record.PersonId});
    const LineageNumbering* known = kept.Find(person);
    if (known != nullptr && known->FromPosition == at.Position && known->FromDepth == at.Depth &&
        known->FromBlock == at.Block && known->Block == block)
        return known->Found;
    // A failed work file read leaves no count to tell a later one by.
    const bool sound = !RelationshipWork().ReadFailed;
    const WalkedRecord found = NumberingRecord(at, block);
    if (sound && !RelationshipWork().ReadFailed && known == nullptr && kept.Holds(person))
        kept.Keep(person, {at.Position, at.Depth, at.Block, block, found});
    return found;
}

// The step from the walked record up to its parent, read afresh; its text is made in text.
LineageLink TakeStep(const WalkedRecord& walked, std::int16_t block, std::string& text) {
    const RegisterState& r = CurrentRegister();
    LineageLink link;
    const RelDescendantRecord& record = walked.Record;
    text = LinkMark(record.Flags & kLinkCodeBits);
    link.Text = text;
    const auto child = static_cast<RecordNumber>(std::abs(record.PersonId));
    const std::int32_t parentAt = record.Parent;
    const std::int32_t ordinal = record.Ordinal;
    WalkedRecord parentRecord;
    if (parentAt <= 0 || !ReadWithLevel(parentAt, parentRecord)) {
        link.Ended = true;
        return link;
    }
    const auto parent = static_cast<std::int16_t>(std::abs(parentRecord.Record.PersonId));
    const bool dot = r.LineageNumbers && (r.LineageRomans || r.LineageNames);
    if (r.LineageNumbers)
        text += LTrimView(FormatRomanNumeral(ListNumeral(parent, child, ordinal)));
    if (dot) text += ".";
    if (r.LineageRomans) text += Decimal(std::abs(RegisterValueOf(parent)));
    if (r.LineageNames) {
        const std::string given =
            ReadPersonRecord(parent) ? FirstGivenName(Store().CurrentPerson.GivenNames) : "";
        // The blank between number and name only when there is a name.
        if (r.LineageRomans && !given.empty()) text += " ";
        text += given;
    }
    link.Text = text;
    link.Next = parentRecord.Depth > 0 ? KeptNumberingRecord(parentRecord, block) : parentRecord;
    return link;
}

// The step from a record read from its position. A step whose reads reported no damage reads
// the same records each time, reporting nothing, and is kept to stand for every later one from
// that record; one that met damage is taken afresh each time, so that each reports it. The step
// is the kept one, or fresh when it is not kept (its text in freshText).
LineageLink& Step(const WalkedRecord& walked, std::int16_t block, LineageLink& fresh,
                  std::string& freshText) {
    // A failed work file read leaves no count to tell a later one by.
    if (RelationshipWork().ReadFailed) return fresh = TakeStep(walked, block, freshText);
    RegisterState& r = CurrentRegister();
    KeptValues<KeptLineageLink>& links = r.LineageLinks;
    const std::int32_t person = std::abs(std::int32_t{walked.Record.PersonId});
    KeptLineageLink* known = links.Find(person);
    if (known != nullptr && known->Position == walked.Position && known->Block == block)
        return known->Link;
    const auto damage = ReportedReadDamage();
    fresh = TakeStep(walked, block, freshText);
    if (RelationshipWork().ReadFailed || ReportedReadDamage() != damage) return fresh;
    // A person's other records step afresh each time.
    if (known != nullptr || !links.Holds(person)) return fresh;
    LineageLink& kept = links.Keep(person, {walked.Position, block, fresh}).Link;
    kept.Text = r.Texts.Keep(freshText);
    return kept;
}

// The known lineages of the kept steps a closed walk went through, from the last one back:
// each step's piece as it follows an earlier step, then the lineage of the step after it.
void KeepJoinedLineages(const std::vector<LineageLink*>& steps, const LineageLink* after) {
    RegisterState& r = CurrentRegister();
    // Made in the room the entry keeps for it.
    std::string& joined = r.Entry.JoinedLineage;
    for (auto at = steps.rbegin(); at != steps.rend(); ++at) {
        LineageLink& link = **at;
        if (link.JoinedSteps > 0) {
            after = &link;
            continue;
        }
        joined.assign(",").append(link.Text);
        if (after == nullptr) joined += ")";
        joined.resize(RTrimView(joined).size());
        if (after != nullptr) joined += after->Joined;
        link.Joined = r.Texts.Keep(joined);
        link.JoinedSteps = after != nullptr ? after->JoinedSteps + 1 : 1;
        after = &link;
    }
}

void BuildLineage() {
    const RegisterState& r = CurrentRegister();
    RegisterEntryState& e = CurrentRegisterEntry();
    RelationshipWorkState& work = RelationshipWork();
    e.LineagePieceCount = 0;
    const std::int16_t code = r.EntryCode;
    if (code == 0) return;
    std::string ancestorPiece;
    if (work.WorkHeader.HighestGeneration > 0) {
        const std::int16_t flags = work.CurrentAncestorRecord.Flags;
        const std::int32_t f = r.MarkNotByBlood ? flags : (flags & kLinkCodeBits);
        ancestorPiece = "[" + AncestorNumberText() + LinkMark(f) + "]";
    }
    // The walk reads other records: the entry's own are put back after it.
    const RelAncestorRecord keptAncestor = work.CurrentAncestorRecord;
    const RelGenLevelRecord keptLevel = work.CurrentDescendantLevel;
    const RelDescendantRecord keptRecord = work.CurrentDescendantRecord;
    const std::int16_t block = keptLevel.Generation;
    const auto person = static_cast<std::size_t>(r.RegisterPerson);
    const std::int32_t start =
        person < r.WorkPositions.size() ? r.WorkPositions[person] : std::int32_t{0};
    WalkedRecord walked{start, keptRecord, block, code & kDepthBits};
    walked = KeptNumberingRecord(walked, block);
    std::int32_t count = 0;
    LineageLink fresh;
    std::string freshText;
    e.KeptSteps.clear();
    // Whether the walk ended where every walk through its kept steps ends, reading nothing
    // more: at depth 0, at a kept step without a parent, or at a kept step whose lineage is
    // known.
    bool closed = false;
    const LineageLink* known = nullptr;
    for (std::int32_t i = 1;; ++i) {
        if (walked.Depth <= 0) {
            closed = true;
            break;
        }
        if (i > kLargestMaxGL) break;
        // The first step's record is the entry's own, the one at its work position (the entry
        // read it there), so that its step is kept for the lineages that pass through it; one
        // without a position is taken afresh.
        LineageLink& link = walked.Position > 0 ? Step(walked, block, fresh, freshText)
                                                : (fresh = TakeStep(walked, block, freshText));
        const bool kept = &link != &fresh;
        if (link.Ended) {
            closed = kept;
            break;
        }
        // Past the first step, a kept step whose lineage is known stands for the steps it
        // holds, taken one by one from their kept steps as they would be.
        if (i > 1 && kept && link.JoinedSteps > 0 && i - 1 + link.JoinedSteps <= kLargestMaxGL) {
            known = &link;
            closed = true;
            break;
        }
        if (kept) {
            e.KeptSteps.push_back(&link);
        } else {
            e.KeptSteps.clear();
        }
        if (e.LineagePieces.size() < static_cast<std::size_t>(count) + 3)
            e.LineagePieces.resize(static_cast<std::size_t>(count) + 3);
        std::string& piece = e.LineagePieces[static_cast<std::size_t>(++count)];
        piece.assign(i == 1 ? "(" : ",");
        piece += link.Text;
        walked = link.Next;
    }
    if (known != nullptr) {
        e.LineagePieces[static_cast<std::size_t>(++count)] = known->Joined;
    } else if (count > 0) {
        e.LineagePieces[static_cast<std::size_t>(count)] += ")";
    }
    if (closed) KeepJoinedLineages(e.KeptSteps, known);
    if (!ancestorPiece.empty()) {
        if (e.LineagePieces.size() < static_cast<std::size_t>(count) + 2)
            e.LineagePieces.resize(static_cast<std::size_t>(count) + 2);
        e.LineagePieces[static_cast<std::size_t>(++count)] = ancestorPiece;
    }
    e.LineagePieceCount = count;
    work.CurrentAncestorRecord = keptAncestor;
    work.CurrentDescendantLevel = keptLevel;
    work.CurrentDescendantRecord = keptRecord;
}

void PrintLineage() {
    SharedState& s = state();
    const RegisterState& r = CurrentRegister();
    const RegisterEntryState& e = CurrentRegisterEntry();
    PageState& page = s.ReportPage;
    if (e.LineagePieceCount <= 0) return;
    FlowingText& w = EntryProse();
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
    }
    // The other pieces follow the first one as one text: wrapping places it character by
    // character as it would place them one by one (none starts with a blank), and stops where
    // Esc stops it. After an earlier Esc only the first piece is written, as one by one.
    if (!AnsweredEsc()) {
        for (std::int32_t i = r.Relationships ? 1 : 2; i <= e.LineagePieceCount; ++i)
            w.PutFlowing(RTrimView(e.LineagePieces[static_cast<std::size_t>(i)]));
    }
    if (!w.AtStart()) w.Write();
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
