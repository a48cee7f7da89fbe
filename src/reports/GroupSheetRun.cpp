// The run of the family group sheets: the form prepared, then either a number of blank forms or
// a sheet for each selected person, with the run's questions, the person order, page or
// continuous mode, and the passes of the report output.

#include <algorithm>
#include <array>

#include "core/GetData.h"
#include "core/LocateFile.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexState.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/GroupSheetOptions.h"
#include "reports/GroupSheetParts.h"
#include "reports/GroupSheetProgram.h"
#include "reports/GroupSheetState.h"
#include "reports/TextReportState.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The least width of LineBuffer in both kinds of run, and the exact width in which the fixed
// form's children heading is composed.
constexpr std::size_t kLeastLineBuffer = 132;
constexpr int kAllKey = 4;
// Bounds the loops that repeat the order question and the person prompt, so that answers which
// never settle end the run instead of asking forever.
constexpr int kMaxQuestions = 20;

// Takes the fill character as it stands at the call, so SheetFillChar must be final before
// BuildSheetTemplates makes its strings with this.
std::string Fill(std::size_t n) {
    return std::string(n, GroupSheets().SheetFillChar);
}

std::string NamedText(std::string_view name) {
    return ReportTextAt(FindReportText(name));
}

// The run of persons: the order, the mode and the filter.
struct PersonRun {
    // Slot 0 is a placeholder, so a list of n persons has n + 1 elements. A list holding slot 0
    // alone means an order without entries, which is not the same as an empty vector: that one
    // selects id order.
    std::vector<std::int16_t> List;  // 1-based; empty in id order
    std::int32_t PersonCount = 0;
    // PersonPass begins at Start + 1. In id order position and id coincide, so a Start of 40 makes
    // 41 the first candidate.
    std::int32_t Start = 0;  // the last position before the first sheet (0 the beginning)
    // Stays true for a single person, who is never asked about the mode.
    bool PageMode = true;
    bool Several = false;
    // Belongs to the run and not to a pass: once set, the later passes no longer ask before each
    // sheet either.
    bool AllKey = false;
    bool RuleB = false;
    bool RuleC = false;
    bool Plin = false;
    bool MarkNotByBlood = false;  // EXAD 1
    bool WorkOrder = false;
    std::string IdWord;
    bool SubjectSuffix = false;
};

// Ids outside the flag table, zero and negative ones included, count as not selected, so callers
// need no range check of their own.
std::int16_t SelectionOf(std::int32_t id) {
    const std::vector<std::int16_t>& flags = state().Selection.SelectionFlags;
    return id > 0 && static_cast<std::size_t>(id) < flags.size()
               ? flags[static_cast<std::size_t>(id)]
               : std::int16_t{0};
}

// Asks a question; false on Esc.
bool Ask(std::string_view code) {
    SharedState& s = state();
    // Cleared first, so that a key left from an earlier question or from printing is not taken as
    // the answer to this one.
    s.AnswerKey = 0;
    ShowMessage(code);
    return !AnsweredEsc();
}

// Must run before the templates are built, because they copy the fill character. The switches set
// here use -1 for on and 0 for off.
void PrepareForm() {
    GroupSheetState& g = GroupSheets();
    if (SheetFreeForm()) {
        g.SheetFillChar = ' ';
        g.UnderscoreMode = 0;
    } else {
        // In the fixed form ULBF 2 fills with blanks, 4 fills with underscores and turns
        // UnderscoreMode on, and other values fill with underscores with the mode off.
        const std::int16_t underscores = GetReportOption("ULBF");
        g.UnderscoreMode = underscores == 4 ? -1 : 0;
        g.SheetFillChar = underscores == 2 ? ' ' : '_';
    }
    g.BlankLinesAround = GetReportOption("BLKL") == 1 ? -1 : 0;
    g.EuropeanOrder = GetReportOption("EURA") == 1 ? -1 : 0;
}

// [SUBJECT]: the person's name, with the ID word and the id after it when the suffix is on.
void SetSubject(const PersonRun& run, RecordNumber person) {
    SharedState& s = state();
    bool formatted = false;
    // Composed in the variable's own room.
    std::string& name = s.MessageVars.SUBJECT;
    FitInto(name, SheetPersonName(person, formatted), 52);
    const std::size_t trimmed = RTrimView(name).size();
    // A name of two characters or fewer gets no id group, even with the suffix on.
    if (run.SubjectSuffix && trimmed > 2) {
        std::string& group = GroupSheets().IdGroupScratch;
        group.assign("(")
            .append(run.IdWord)
            .append(Decimal(DecodeRecordNumber(person)))
            .append(")");
        // Leaves one blank after the name: a name of 10 characters puts the group at column 12.
        // With the word "ID " and id 7 the group reads "(ID 7)".
        PutText(name, static_cast<std::int64_t>(trimmed) + 2, group);
    }
}

// Prints the sections in their fixed order. A section that returns false ends the sheet at once,
// and the later ones are not started. Only the spouse entries can be switched off here, by flag
// '2'; the other printers are called regardless of their options.
void PrintSheetBody() {
    if (!PrintMainPersonBlock()) return;
    if (SectionFlag(sheet::kSpouses) != '2' && !PrintSpouseEntries()) return;
    if (!PrintChildrenSection()) return;
    if (!PrintAddressSection()) return;
    PrintRecordSections();
}

// One blank form: the fixed-form sheet from the templates.
void PrintBlankForm() {
    // With person id, child, chains and address queue all empty, the section printers shared with
    // the person run have no record to follow from here.
    TextReports().NotesChainHead = 0;
    TextReports().SecondNotesChainHead = 0;
    TextReports().NextEventId = 0;
    GroupSheets().SheetPersonId = 0;
    GroupSheets().SheetFirstChild = 0;
    GroupSheets().AddressQueue.clear();
    PrintSheetBody();
}

// Builds the templates, asks for the number of forms and, where it matters, the address layout,
// then prints the same form that many times in each output pass. Each early exit goes through
// CloseFamilyFile.
void BlankFormRun() {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    g.FillerLineMode = -1;
    g.SheetPerPage = -1;
    s.AnswerKey = 0;
    // Overrides what PrepareForm chose from ULBF, so a blank form has underscores to write on even
    // when ULBF is 2. It has to come before BuildSheetTemplates.
    g.SheetFillChar = '_';
    s.ReportOptions.ReportReferences = 0;
    BuildSheetTemplates();
    if (!Ask("GRPRM003")) return CloseFamilyFile();
    const std::int64_t forms = Val(s.AnswerText);
    if (forms <= 0) return CloseFamilyFile();
    // The layout question is asked only if at least one address section is switched on with a
    // count above zero; otherwise the short format stands.
    const bool addresses =
        (SectionFlag(sheet::kAddresses) == '1' && SectionCount(sheet::kAddresses) > 0) ||
        (SectionFlag(sheet::kRecordAddresses) == '1' && SectionCount(sheet::kRecordAddresses) > 0);
    g.LongAddressFormat = 0;
    if (addresses) {
        if (!Ask("GRPRM004")) return CloseFamilyFile();
        // The answer counts from 1: "2" becomes 1 and selects the long format, while "1" or any
        // other number gives the short one.
        const std::int64_t layout = Val(s.AnswerText) - 1;
        g.LongAddressFormat = layout == 1 ? 1 : 0;
    }
    OpenReportOutput();
    if (s.LastStatus != -1) return CloseFamilyFile();
    // Only ever widens the buffer; one that is already wider keeps its size.
    ReportRun().LineBuffer.resize(std::max(ReportRun().LineBuffer.size(), kLeastLineBuffer), ' ');
    s.ReportOutput.HeadingSelector = "F";
    s.MessageVars.SUBJECT = std::string(52, '_');
    RunReportPasses([&] {
        ShowMessage("XXXXM015");
        PageState& page = s.ReportPage;
        for (std::int64_t n = 0; n < forms && !AnsweredEsc(); ++n) {
            // Puts the counter one below the first page number before every form, so the forms do
            // not number on from each other: with a first page of 1 it is 0 before each form.
            page.PageNumber = Clamp16(std::int64_t{page.FirstPageNumber} - 1);
            PrintBlankForm();
            EndReportPage();
        }
    });
    CloseFamilyFile();
}

// Index order: the index file's persons; false when it cannot be read, with the family file
// open again for the next answer to the order question.
bool IndexOrder(PersonRun& run) {
    SharedState& s = state();
    OpenIndexFileKeepingFamilyFile(IndexFileMode::Read);
    if (s.LastStatus != -1) return false;
    const std::int32_t listed = static_cast<std::int32_t>(Index().PersonList.size()) - 1;
    // The header's count is held to the entries the list has after slot 0: a header count of 500
    // over a list of 401 elements gives 400.
    const std::int32_t count = std::clamp<std::int32_t>(Index().IndexHeader.PersonCount, 0, listed);
    // Copies slot 0 as well, which keeps the list 1-based and non-empty, so it is not mistaken for
    // id order.
    run.List.assign(Index().PersonList.begin(), Index().PersonList.begin() + count + 1);
    return true;
}

// The relationship work file: the work-file order and the relationship codes. False when the
// run ends.
bool ReadWorkFile(PersonRun& run) {
    // One reading of the file serves two purposes, the order of the sheets and the relationship
    // codes for PLIN; either can be wanted without the other.
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    LocateFile("RELWORK", "FILE");
    if (s.LastStatus != -1 || AnsweredEsc()) return false;
    std::int16_t kind = 0;
    OpenRelationshipWorkFile(WorkFileMode::Read, kind);
    if (s.LastStatus != -1) return false;
    // One more than the person count, so that the tables can be indexed by id directly.
    const auto size = static_cast<std::size_t>(run.PersonCount) + 1;
    // Slot 0 alone: from here on the run counts as ordered by list, even if no person gets added.
    if (run.WorkOrder) run.List.assign(1, 0);
    const bool exad = GetReportOption("EXAD") == 1;
    run.MarkNotByBlood = exad;
    if (run.Plin) {
        g.PersonRelationCodes.assign(size, 0);
        g.PersonWorkPositions.assign(size, 0);
    }
    std::vector<std::int16_t>& flags = s.Selection.SelectionFlags;
    ShowMessage("XXXXM064");
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    // Bounds the loop by the header's record count, so it ends even if the reader never returns a
    // kind outside 1 to 8.
    const std::int64_t limit = std::int64_t{RelationshipWork().WorkHeader.RecordCount} + 1;
    for (std::int64_t step = 0; kind >= 1 && kind <= 8 && step < limit; ++step) {
        const RelationshipWorkState& work = RelationshipWork();
        const std::int32_t id = work.CurrentDescendantRecord.PersonId;
        if (id > 0 && static_cast<std::size_t>(id) < size) {
            const auto at = static_cast<std::size_t>(id);
            // A flag above 0 means selected and not yet listed. Setting it to -1 keeps a person
            // whom the file names several times from being listed twice.
            if (run.WorkOrder && at < flags.size() && flags[at] > 0) {
                run.List.push_back(static_cast<std::int16_t>(id));
                flags[at] = -1;
            }
            if (run.Plin) {
                const std::int16_t depth = work.CurrentDescendantLevel.Depth;
                // The link flags come from the descendant record when there is a depth, and from
                // the ancestor record at depth 0.
                const std::int16_t linkFlags = depth != 0 ? work.CurrentDescendantRecord.Flags
                                                          : work.CurrentAncestorRecord.Flags;
                const bool byBlood = (linkFlags & (kNotNaturalLink | kNotByBlood)) == 0;
                std::int16_t& code = g.PersonRelationCodes[at];
                // Packs the path into one number: generation -1 with depth 2 gives 256 + 2 = 258.
                // Under EXAD a path that is not by blood adds 128, giving 386.
                const std::int32_t found =
                    std::int32_t{depth} -
                    256 * std::int32_t{work.CurrentDescendantLevel.Generation} +
                    (exad && !byBlood ? 128 : 0);
                // The records of the descendant blocks name each person from its block's
                // ancestor; the generation records before them carry no path.
                if (found > 0 && (code == 0 || ((code & 128) != 0 && exad && byBlood))) {
                    code = Clamp16(found);
                    // Stored together with the code, so that both belong to the same record.
                    g.PersonWorkPositions[at] = position;
                }
            }
        }
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, kind, position);
    }
    CloseMessageWindow();
    if (run.WorkOrder) {
        // Selected persons whom the work file does not name follow at the end in id order. The
        // test for > 0 must precede the reset of -1 to 1, or the persons already listed would be
        // added again. The reset gives the shared selection back its normal values for the passes.
        for (std::size_t id = 1; id < flags.size() && id < size; ++id) {
            if (flags[id] > 0) run.List.push_back(static_cast<std::int16_t>(id));
            if (flags[id] == -1) flags[id] = 1;
        }
    }
    return true;
}

// The order question and what it needs; false when the run ends.
bool ChooseOrder(PersonRun& run) {
    SharedState& s = state();
    // The order used without asking when only one person is selected.
    char answer = '1';
    if (s.Selection.SelectedCount > 1) {
        for (int question = 0;; ++question) {
            if (question >= kMaxQuestions || !Ask("GRPRM006")) return false;
            answer = s.AnswerText.empty() ? ' ' : s.AnswerText[0];
            // Only the index order can fail and lead back to the question; other answers, an empty
            // one included, leave the loop, and those other than '2' mean id order.
            if (answer != '3') break;
            if (IndexOrder(run)) break;
            if (AnsweredEsc() || state().FamilyFileOpen == 0) return false;
        }
    }
    run.WorkOrder = answer == '2';
    // PLIN needs the codes from the work file whatever the order, so the file is read for it even
    // when the list comes from the index.
    if (run.WorkOrder || run.Plin) {
        if (!ReadWorkFile(run)) return false;
    }
    return true;
}

// The position of the entry after the person to resume with; false when the run ends.
bool ChooseStart(PersonRun& run) {
    SharedState& s = state();
    if (!Ask("GRPRM011")) return false;
    // Without a "no", Start stays 0 and the run begins with the first entry.
    if (!AnsweredNo()) return true;
    std::int16_t id = 0;
    const std::string prompt = MessageText("GRPRM013");
    // An id of 0 asks again, up to the limit; a negative one leaves the loop and ends the run
    // below.
    for (int attempt = 0; id == 0 && attempt < kMaxQuestions; ++attempt) {
        s.AnswerKey = 0;
        GetBRID(id, prompt);
        if (AnsweredEsc()) return false;
    }
    if (id <= 0) return false;
    if (run.List.empty()) {
        run.Start = id;
        return true;
    }
    // In a list the position has to be looked up, as it differs from the id. A person who is not
    // in the list ends the run.
    for (std::size_t i = 1; i < run.List.size(); ++i) {
        if (run.List[i] == id) {
            run.Start = static_cast<std::int32_t>(i);
            return true;
        }
    }
    return false;
}

// The questions of a person run; false when it ends.
bool AskPersonQuestions(PersonRun& run) {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    if (!ChooseOrder(run)) return false;
    run.Several = s.Selection.SelectedCount > 1;
    // One person needs no question about the mode or the start; the sheet gets pages of its own.
    if (!run.Several) {
        g.SheetPerPage = -1;
        return true;
    }
    if (!Ask("GRPRM008")) return false;
    // Only an answer beginning with "1" selects page mode; an empty one means continuous.
    run.PageMode = s.AnswerText.substr(0, 1) == "1";
    g.SheetPerPage = run.PageMode ? -1 : 0;
    // Continuous sheets carry no id group after the subject's name and always start from the
    // beginning, since ChooseStart is asked in page mode alone.
    if (!run.PageMode) {
        ClearSectionCounts();
        run.SubjectSuffix = false;
    } else if (!ChooseStart(run)) {
        return false;
    }
    s.ReportOptions.ReferenceMode = -1;
    return true;
}

// The highest valid position; slot 0 of a list is not counted.
std::int32_t Entries(const PersonRun& run) {
    return run.List.empty() ? run.PersonCount : static_cast<std::int32_t>(run.List.size()) - 1;
}

// The position must lie between 1 and Entries. In id order it is itself the id, so gaps and
// unselected persons are left for the caller to skip.
std::int32_t PersonAt(const PersonRun& run, std::int32_t position) {
    return run.List.empty() ? position : run.List[static_cast<std::size_t>(position)];
}

void PrintPersonSheet(PersonRun& run, RecordNumber person) {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    PageState& page = s.ReportPage;
    // Lets the page numbers run on from sheet to sheet: after a sheet ending on page 4 the next
    // begins with 5. This changes the report's own first page number, which PersonRunOf puts back
    // after each pass.
    if (g.SheetPerPage != 0) page.FirstPageNumber = Clamp16(std::int64_t{page.PageNumber} + 1);
    g.SheetPersonId = person;
    if (!StartSheetPerson(person)) return;
    SetSubject(run, person);
    // The person was read whole above; the relationship line takes it from CurrentPerson, and
    // the sheet's body reads it again itself.
    if (run.Plin) {
        ReadPersonOrKeep(person);
        if (!PrintSheetRelationshipLine(person, run.MarkNotByBlood)) return;
    }
    PrintSheetBody();
    // In continuous mode the page stays open, so the next sheet can follow on it.
    if (g.SheetPerPage != 0) EndReportPage();
}

// Walks the positions after Start once per output pass, skipping entries that are out of range,
// unselected or bypassed, and asks before each sheet where page mode calls for it.
void PersonPass(PersonRun& run) {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    std::string& line = ReportRun().LineBuffer;
    const auto chosen = [](RecordNumber id) { return SelectionOf(DecodeRecordNumber(id)) != 0; };
    RefreshOpenForms();
    ShowMessage("XXXXM015");
    std::int32_t printed = 0;
    for (std::int32_t position = run.Start + 1; position <= Entries(run); ++position) {
        // Ends a continuous run after an Esc. In page mode the loop is left early only by an Esc
        // at the question before a sheet.
        if (AnsweredEsc() && !run.PageMode) break;
        const std::int32_t id = PersonAt(run, position);
        // Id order and index order run over all persons, so the selection has to be tested here
        // and not only when the list is made.
        if (id <= 0 || id > run.PersonCount || SelectionOf(id) == 0) continue;
        if (SheetPersonBypassed(static_cast<RecordNumber>(id), run.RuleB, run.RuleC, chosen))
            continue;
        if (run.PageMode && run.Several && !run.AllKey) {
            s.MessageVars.NVAR[1] = id;
            if (!Ask("GRPRM012")) break;
            if (AnsweredNo()) continue;
            // The person just asked about is printed too; only the questions for the following
            // ones fall away.
            if (AnswerIsKey(kAllKey)) run.AllKey = true;
        }
        // The separator is written before each sheet but the first, so none is left hanging after
        // the last.
        if (!run.PageMode && printed > 0) {
            if (g.BlankLinesAround != 0) OutputReportLine();
            PutText(line, 1, g.Separator[1]);
            OutputReportLine();
            if (g.BlankLinesAround != 0) OutputReportLine();
        }
        PrintPersonSheet(run, static_cast<RecordNumber>(id));
        if (AnsweredEsc()) g.LineMayHoldRest = true;
        ++printed;
    }
}

void PersonRunOf() {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    if (s.Selection.SelectedCount == 0) {
        ShowMessage("GRPRM005");
        return CloseFamilyFile();
    }
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return CloseFamilyFile();
    PersonRun run;
    // The upper bound for ids in this run, and the number of positions in id order.
    run.PersonCount = DecodeRecordNumber(Store().NameHeader.PersonCount);
    if (g.IdsOn != 0) {
        const std::int16_t cell = FindReportField("01010");
        if (s.FoundFlag == -1) {
            run.SubjectSuffix = true;
            // The word stands apart from the id whether or not its label ends in a blank.
            run.IdWord = RTrim(FieldLabelVariant(cell, 'L'));
            // A label "ID" with or without trailing blanks gives "(ID 12)"; an empty label gives
            // "(12)".
            if (!run.IdWord.empty()) run.IdWord += ' ';
        }
    }
    run.Plin = GetReportOption("PLIN") == 1;
    // A value of 10 turns on both rules, 11 only RuleB and 12 only RuleC; any other value bypasses
    // nobody by these rules.
    const std::int16_t bypass = GetReportOption("BYPS");
    run.RuleB = bypass == 10 || bypass == 11;
    run.RuleC = bypass == 10 || bypass == 12;
    g.SheetSpouseOrder = GetReportOption("SP12") == 1 ? -1 : 0;
    g.FillerLineMode = 0;
    s.AnswerKey = 0;
    g.SheetPerPage = -1;
    if (!AskPersonQuestions(run)) return CloseFamilyFile();
    BuildSheetTemplates();
    OpenReportOutput();
    if (s.LastStatus != -1) return CloseFamilyFile();
    ReportRun().LineBuffer.resize(std::max(ReportRun().LineBuffer.size(), kLeastLineBuffer), ' ');
    // The person run takes the address format from the family file, whereas blank forms ask for
    // it.
    g.LongAddressFormat = Store().LongAddressFormat != 0 ? 1 : 0;
    s.ReportOutput.HeadingSelector = run.PageMode || !run.Several ? "F" : "M";
    // Kept because PrintPersonSheet moves FirstPageNumber on with each sheet that has its own
    // pages.
    const std::int16_t firstPage = s.ReportPage.FirstPageNumber;
    RunReportPasses([&] {
        PersonPass(run);
        // Each pass numbers its pages from the report's first page number again.
        s.ReportPage.FirstPageNumber = firstPage;
    });
    CloseFamilyFile();
}

}  // namespace

// Makes the blank texts that the sheets are filled into, together with the separators and
// headings. It depends on the form, the fill character and the ID switch, so PrintGroupSheets sets
// those first.
void BuildSheetTemplates() {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    const bool freeForm = SheetFreeForm();
    g.IdTag = "(" + SheetLabel(2) + "     )";
    g.IdGroupStart = "(" + SheetLabel(2);
    g.OtherParentTag = SheetLabel(3) + "     )";
    g.SpouseIdTag = "(" + SheetLabel(4) + "     )";
    // The widths are matched to the members by position, so the order here must follow the
    // declaration of the template types.
    g.PersonTemplate = {Fill(5),  Fill(5), Fill(53), Fill(12), Fill(41), Fill(12),
                        Fill(41), Fill(1), Fill(3),  {},       {}};
    g.ParentTemplate = {Fill(52), Fill(12), Fill(12), Fill(3), {}, {}};
    // The new templates hold no person's data, so the notes on what was filled in before are reset
    // along with them.
    g.EntryParents[0] = g.EntryParents[1] = nullptr;
    g.FilledPersonPlaces.clear();
    g.FilledPersons.clear();
    g.KeptFieldRoom.clear();
    g.HasOtherParentIdText = false;
    g.FilledMarriages.clear();
    g.HasTemplateEventLine = false;
    g.HasFillerAddressLines = false;
    g.MarriageTemplate = {Fill(11), Fill(41), Fill(11), Fill(41), Fill(3), Fill(5), Fill(52)};
    g.EventTemplate = {Fill(8), Fill(30), Fill(11), Fill(1), Fill(41), Fill(3)};
    if (!freeForm && g.IdsOn != 0) {
        for (std::string* name : {&g.PersonTemplate.Name, &g.ParentTemplate.Name}) {
            // Sets the tag flush right in the 52 columns. With the label "ID " the tag has 10
            // characters and covers columns 43 to 52.
            PutText(*name, 52 - static_cast<std::int64_t>(g.IdTag.size()) + 1, g.IdTag);
            // Replaces the tag's five blanks, columns 47 to 51, with the fill character, leaving
            // the closing parenthesis at 52. It has to follow the line above, which would
            // otherwise put the blanks back.
            PutText(*name, 47, Fill(5));
        }
    }
    const std::int16_t width = freeForm ? s.ReportPage.PrintWidth : sheet::kFixedFormWidth;
    for (int k = 1; k <= 3; ++k) {
        // A negative width is raised to 0 before the cast, as it would otherwise turn into a huge
        // size.
        std::string text = Fit(NamedText("LINESEP" + std::to_string(k)),
                               static_cast<std::size_t>(std::max<std::int16_t>(width, 0)));
        LayoutHeadingLine(text, width);
        g.Separator[k] = RTrim(text);
    }
    if (freeForm) {
        g.ChildrenHeading = SheetLabel(21);
    } else {
        std::string heading(kLeastLineBuffer, ' ');
        PutText(heading, 4, SheetLabel(20));
        // Centres the label around column 22: a width of 10 starts it at column 17.
        PutText(heading, 22 - SheetLabelWidth(21) / 2, SheetLabel(21));
        PutText(heading, 42, SheetLabel(22));
        // Cut to three characters, columns 61 to 63, so that it stays clear of the next label at
        // 66.
        PutText(heading, 61, SheetLabel(23).substr(0, 3));
        PutText(heading, 66, SheetLabel(24));
        // At most 35 characters from column 90 end at 124, within the 132 of the heading.
        PutText(heading, 90, SheetLabel(25).substr(0, 35));
        g.ChildrenHeading = RTrim(heading);
    }
    g.UnknownText = RTrim(NamedText("UNKNOWN"));
}

// Reads the person and sets up the chains and queues that the section printers follow. On false
// nothing has been changed here and the sheet is not printed.
bool StartSheetPerson(RecordNumber person) {
    GroupSheetState& g = GroupSheets();
    if (!ReadPersonRecord(person)) return false;
    // The chain heads only, taken before the families are read.
    const PersonRecord& p = Store().CurrentPerson;
    const RecordNumber events = p.EventsHead;
    const std::array<RecordNumber, 4> misc{p.MedicalHead, p.EducationHead, p.OccupationHead,
                                           p.MilitaryHead};
    g.SheetFirstChild = p.FirstChild;
    g.AddressQueue.clear();
    // The queue begins with the person's own address, if there is one.
    if (p.AddressHead != 0) g.AddressQueue.push_back(p.AddressHead);
    TextReports().NotesChainHead = p.NotesHead;
    TextReports().SecondNotesChainHead = 0;
    StackSheetFamilies();
    // Set after StackSheetFamilies from the copy taken earlier, so the sheet's events start with
    // this person's chain whatever that step did with the field.
    TextReports().NextEventId = events;
    for (std::size_t k = 0; k < misc.size(); ++k)
        g.MiscChainHeads[k + 1] = misc[k];
    // The families' reads leave CurrentPerson as read.
    return true;
}

// Sets the form switches before PrepareForm, which chooses the fill character by form, then loads
// the section options that both kinds of run consult, and finally branches to blank forms or
// persons.
void PrintGroupSheets(std::string_view setupCode) {
    SharedState& s = state();
    GroupSheetState& g = GroupSheets();
    BeginReport(setupCode);
    if (s.LastStatus != -1) return CloseFamilyFile();
    g.BlankFormRun = setupCode == "BLGR" ? -1 : 0;
    s.ReportOptions.FreeForm = setupCode == "FFGR" ? -1 : 0;
    PrepareForm();
    LoadSheetSectionOptions();
    if (s.LastStatus != -1) return;
    // The ID switch; a value of 2 (IDs in headings only) counts as off.
    g.IdsOn = s.ReportOptions.PersonIds != 0 && s.ReportOptions.PersonIds != 2 ? -1 : 0;
    if (g.BlankFormRun != 0) {
        BlankFormRun();
    } else {
        PersonRunOf();
    }
}

}  // namespace jqv
