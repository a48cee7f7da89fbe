// The duplicate-line reports ADUP and DDUP: the persons whom the relationship work file reaches
// by more than one line, in person-id order, each with one line per relationship record: its
// relationship, its lineage number among the ancestors and its RELID path among the
// descendants.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "core/MessageFacility.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/CalculatorFields.h"
#include "relations/LineageNumberText.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/FlowingText.h"
#include "reports/RelationshipHelpers.h"
#include "reports/RelationshipReportData.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/RelationshipReportRun.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The persons found on more than one line: by person id its number in the list (0 none), and by
// number (from 1) the position of its first relationship record.
struct DuplicateList {
    std::vector<std::int32_t> Index;
    std::vector<std::int32_t> FirstRecord{0};
    std::int32_t Records = 0;  // repeats, and first occurrences that have a further record
    std::int32_t Count() const { return static_cast<std::int32_t>(FirstRecord.size()) - 1; }
};

std::int32_t PersonCount() {
    return std::max<std::int32_t>(DecodeRecordNumber(Store().NameHeader.PersonCount), 0);
}

// The search: a walk of the whole file that reads no person.
DuplicateList FindDuplicates() {
    DuplicateList found;
    found.Index.assign(static_cast<std::size_t>(PersonCount()) + 1, 0);
    const RelDescendantRecord& record = RelationshipWork().CurrentDescendantRecord;
    const auto note = [&](std::int16_t, std::int32_t position) {
        const std::int32_t id = record.PersonId;
        if (id < 0) {
            ++found.Records;
        } else if (id > 0 && record.NextOccurrence != 0) {
            ++found.Records;
            const auto at = static_cast<std::size_t>(id);
            if (at < found.Index.size() && found.Index[at] == 0) {
                found.FirstRecord.push_back(position);
                found.Index[at] = found.Count();
            }
        }
    };
    WalkRelationshipWorkRecords(std::numeric_limits<std::int64_t>::max(), note);
    return found;
}

struct LabelColumns {
    std::int32_t L1 = 0, L2 = 0, L3 = 0, L4 = 0, W3 = 0;
};

LabelColumns DuplicateLabelColumns() {
    LabelColumns c;
    c.L1 = SlotLabelLength(1);
    c.L2 = SlotLabelLength(2);
    c.L3 = SlotLabelLength(3);
    c.L4 = SlotLabelLength(4);
    c.W3 = SlotWidth(3);
    return c;
}

const std::string& Label(std::size_t slot) {
    return ReportRun().ReportLabelText[slot];
}

// A text kept in the list's texts: where it starts and how long it is.
struct TextSpan {
    std::size_t At = 0;
    std::size_t Size = 0;
};

// What one relationship record of a listed person prints. Its texts stand one after the other
// in the list's texts: the ancestor's lineage number, with MinusUp below 0, then the RELID path,
// with Down above 0. A path has a few characters for each of its levels, which are counted in
// 16 bits, so both sizes fit in 32 bits.
struct DuplicateLine {
    std::size_t At = 0;
    std::uint32_t LineageSize = 0;
    std::uint32_t PathSize = 0;
    std::int16_t MinusUp = 0;  // minus the generations up
    std::int16_t Down = 0;     // the generations down

    TextSpan Lineage() const { return TextSpan{.At = At, .Size = LineageSize}; }
    TextSpan Path() const { return TextSpan{.At = At + LineageSize, .Size = PathSize}; }
};

// The id and the sex come last, where they share one eight-byte word.
struct DuplicatePerson {
    TextSpan Name;
    // The person's lines among the list's.
    std::size_t FirstLine = 0;
    std::size_t LineCount = 0;
    std::int32_t Id = 0;
    char Sex = ' ';
};

// The list as it prints, read in full before anything is written, so that a read error leaves
// no partial list; a person whose record cannot be read is left out.
struct DuplicateReport {
    std::string Subject;
    // The names, lineage numbers and paths of the list, one after the other.
    std::string Texts;
    std::vector<DuplicateLine> Lines;
    std::vector<DuplicatePerson> Persons;

    std::string_view Text(TextSpan span) const {
        return std::string_view(Texts).substr(span.At, span.Size);
    }
    TextSpan Keep(std::string_view text) {
        const TextSpan span{.At = Texts.size(), .Size = text.size()};
        Texts.append(text);
        return span;
    }
};

// The person's ID as a signed number shows it, its sign (a blank for none) before the digits,
// in six characters at the column; a longer text is cut.
void PutSignedId(std::string& line, std::int64_t column, std::int32_t id) {
    std::array<char, 24> text;
    text.fill(' ');
    if (id < 0) text[0] = '-';
    const std::int64_t magnitude = std::abs(std::int64_t{id});
    // Room for every digit of the magnitude: the result's end is not needed.
    std::to_chars(text.data() + 1, text.data() + text.size(), magnitude);
    PutText(line, column, std::string_view(text.data(), 6));
}

// The line of the record just read with "RELREC", its texts kept in the list's.
DuplicateLine ReadDuplicateLine(DuplicateReport& report, RelIdPaths& paths) {
    const RelationshipWorkState& work = RelationshipWork();
    DuplicateLine d;
    d.MinusUp = work.CurrentDescendantLevel.Generation;
    d.Down = std::max<std::int16_t>(work.CurrentDescendantLevel.Depth, 0);
    d.At = report.Texts.size();
    if (d.MinusUp != 0)
        d.LineageSize = static_cast<std::uint32_t>(
            report.Keep(LineageNumberText(work.CurrentAncestorRecord.Lineage)).Size);
    if (d.Down != 0) {
        const std::size_t from = report.Texts.size();
        paths.Append();
        d.PathSize = static_cast<std::uint32_t>(report.Texts.size() - from);
    }
    return d;
}

// Adds the person with its lines to the list; false when the person's record cannot be read as
// that person.
bool ReadDuplicatePerson(const DuplicateList& found, std::int32_t id, DuplicateReport& report,
                         RelationshipWorkPositionReads& reads, RelIdPaths& paths) {
    if (!ReadPersonRecord(EncodeRecordNumber(id)) ||
        DecodeRecordNumber(Store().CurrentPerson.OwnId) != id)
        return false;
    DuplicatePerson& person = report.Persons.emplace_back();
    person.Id = id;
    person.Sex = Store().CurrentPerson.Sex;
    person.Name = report.Keep(FormatPersonName(0));
    person.FirstLine = report.Lines.size();
    std::int32_t next =
        found.FirstRecord[static_cast<std::size_t>(found.Index[static_cast<std::size_t>(id)])];
    // A damaged chain that goes round is cut after as many records as the file holds.
    const std::int64_t limit = std::max<std::int64_t>(RelationshipWork().WalkLimit, 1);
    for (std::int64_t n = 0; next != 0 && n < limit; ++n) {
        std::int16_t kind = 0;
        reads.Read(WorkRecordRequest::RelationRecord, kind, next);
        if (kind == workrecord::kFailure) break;
        // The path's walk up leaves the parent's record behind: keep this record's link first.
        next = RelationshipWork().CurrentDescendantRecord.NextOccurrence;
        report.Lines.push_back(ReadDuplicateLine(report, paths));
    }
    person.LineCount = report.Lines.size() - person.FirstLine;
    return true;
}

// The room made at first for the texts of each person and each line of the list.
constexpr std::size_t kTextRoomPerEntry = 64;

// The whole list; false when a read of the work file failed on the way.
bool ReadDuplicateReport(const DuplicateList& found, DuplicateReport& report) {
    std::int16_t kind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    if (kind != workrecord::kGenerationStart) return false;
    report.Subject = RTrim(FormatPersonName(1));
    // Room for every person found and for the lines the search counted, made once.
    report.Persons.reserve(static_cast<std::size_t>(found.Count()));
    report.Lines.reserve(static_cast<std::size_t>(std::max(found.Records, 0)));
    // Room for the texts as long as a name or a line's texts mostly are, so that the texts are
    // seldom moved while they grow: room not written to takes no memory.
    report.Texts.reserve(kTextRoomPerEntry *
                         (static_cast<std::size_t>(found.Count()) +
                          static_cast<std::size_t>(std::max(found.Records, 0))));
    RelationshipWorkPositionReads reads;
    RelIdPaths paths(report.Texts, reads);
    for (std::int32_t id = 1; id < static_cast<std::int32_t>(found.Index.size()); ++id) {
        if (found.Index[static_cast<std::size_t>(id)] <= 0) continue;
        ReadDuplicatePerson(found, id, report, reads, paths);
        if (RelationshipWork().ReadFailed) return false;
    }
    return true;
}

// What the pass keeps from line to line: the relationship names made so far and the room of
// the relationship's cell.
struct PassTexts {
    RelationshipNameMemo Names;
    std::string Cell;
    // The relationship whose name the cell of the last relationship line holds, fitted: lines
    // one after the other often name the same relationship.
    std::string Relationship;
    std::array<std::int16_t, 3> RelationshipKey{-1, 0, 0};
};

// The relationship's name fitted to the cell's width, made again only for another relationship.
const std::string& RelationshipCell(PassTexts& texts, char sex, std::int16_t a, std::int16_t b,
                                    std::size_t width) {
    const std::array<std::int16_t, 3> key{static_cast<unsigned char>(sex), a, b};
    if (key != texts.RelationshipKey) {
        FitInto(texts.Relationship, texts.Names.Name(sex, a, b, state().RelationWords), width);
        texts.RelationshipKey = key;
    }
    return texts.Relationship;
}

void PrintRelationshipLine(const LabelColumns& c, const DuplicateReport& report, char sex,
                           const DuplicateLine& d, PassTexts& texts) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    std::string& line = ReportRun().LineBuffer;
    PutText(line, c.L1 + 10, Label(3));
    PutText(line, c.L1 + c.L3 + 11,
            RelationshipCell(texts, sex, Clamp16(d.MinusUp), Clamp16(d.MinusUp + d.Down),
                             static_cast<std::size_t>(c.W3)));
    PutText(line, std::int64_t{c.L1} + c.L3 + c.W3 + 12, Label(4));
    page.CurrentColumn = page.IndentColumn;
    if (d.MinusUp != 0) {
        const std::string_view lineage = report.Text(d.Lineage());
        PutText(line, page.IndentColumn, lineage);
        // A relative's path follows the lineage number of its ancestor.
        page.CurrentColumn = Clamp16(std::int64_t{page.IndentColumn} +
                                     static_cast<std::int64_t>(lineage.size()) + 1);
    }
    if (d.Down != 0) WriteWrappedText(report.Text(d.Path()));
}

void PrintPerson(const DuplicateReport& report, const DuplicatePerson& person,
                 const LabelColumns& c, PassTexts& texts) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    page.ReferencePerson = Clamp16(person.Id);
    page.ReferenceKind = 1;
    page.ReferencePage = 0;
    page.ReferencePosition = 0;
    CollectLineReference();
    std::string& line = ReportRun().LineBuffer;
    PutText(line, 1, Label(1));
    PutSignedId(line, c.L1 + 1, person.Id);
    PutText(line, c.L1 + 8, Label(2));
    FitInto(texts.Cell, report.Text(person.Name), 52);
    PutText(line, std::int64_t{c.L1} + c.L2 + 9, texts.Cell);
    WriteReportLine();
    const auto lines =
        std::span<const DuplicateLine>(report.Lines).subspan(person.FirstLine, person.LineCount);
    for (const DuplicateLine& d : lines) {
        if (AnsweredEsc()) return;
        PrintRelationshipLine(c, report, person.Sex, d, texts);
        WriteReportLine();
    }
}

void PrintPass(const DuplicateList& found, const DuplicateReport& report) {
    SharedState& s = state();
    LoadDuplicateLineLabels();
    const LabelColumns c = DuplicateLabelColumns();
    s.MessageVars.SUBJECT = report.Subject;
    ShowMessage("XXXXM015");
    s.AnswerKey = 0;
    PageState& page = s.ReportPage;
    page.IndentColumn = Clamp16(std::int64_t{c.L1} + c.L3 + c.L4 + c.W3 + 13);
    page.CurrentColumn = page.IndentColumn;
    s.MessageVars.NVAR[1] = found.Count();
    PassTexts texts;
    for (const DuplicatePerson& person : report.Persons) {
        PrintPerson(report, person, c, texts);
        if (AnsweredEsc()) break;
    }
    CloseMessageWindow();
}

}  // namespace

void PrintDuplicateLineReport(std::int16_t direction) {
    static constexpr const char* kCodes[] = {"", "ADUP", "DDUP"};
    if (direction < 1 || direction > 2) return;
    if (!OpenRelationshipReportData(kCodes[direction], direction)) return;
    SharedState& s = state();
    ShowMessage("RELRM016");
    const DuplicateList found = FindDuplicates();
    s.MessageVars.NVAR[1] = found.Count();
    s.MessageVars.NVAR[2] = found.Records;
    DuplicateReport report;
    if (RelationshipWork().ReadFailed) {
        // A search that did not get through the file would list only some of the persons.
    } else if (found.Count() == 0) {
        ShowMessage("RELRM017");
    } else if (ReadDuplicateReport(found, report)) {
        s.MessageVars.NVAR[1] = found.Count();
        s.MessageVars.NVAR[2] = found.Records;
        OpenReportOutput();
        if (s.LastStatus == -1)
            RunRelationshipPasses([&found, &report] { PrintPass(found, report); });
    }
    CloseRelationshipReportData();
}

}  // namespace jqv
