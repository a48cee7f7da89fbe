// The body of the register report: the options, the collection of the work file's persons in
// generation order, their register numbers, and the ancestor and descendant sections with their
// headings around the entries.

#include <algorithm>
#include <cstdlib>

#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "core/UpperCase.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/HeadingLines.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/ReportVariables.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/RegisterEntry.h"
#include "reports/RegisterEntryParts.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterReport.h"
#include "reports/RegisterState.h"
#include "reports/TextReportState.h"
#include "store/ChainWalk.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kLeastLineBuffer = 255;
constexpr std::int16_t kNotByBloodMark = 128;
constexpr std::int16_t kDepthBits = 127;
constexpr std::int16_t kGenerationUnit = 256;
// A heading's lines: the blank line before it, its two separators and its text.
constexpr std::int32_t kHeadingLines = 4;
// After the last heading: the blank line and the first line of the entry.
constexpr std::int32_t kEntryStartLines = 2;

enum class Heading { None, Section, AncestorBlock, AncestorGeneration, DescendantGeneration };

bool OptionOn(std::string_view code) {
    return GetReportOption(code) == 1;
}

std::string NamedText(std::string_view name) {
    return ReportTextAt(FindReportText(name));
}

std::int32_t PersonCount() {
    return std::max(DecodeRecordNumber(Store().NameHeader.PersonCount), 0);
}

std::int16_t& Flags(std::int32_t person) {
    return state().Selection.SelectionFlags[static_cast<std::size_t>(person)];
}

// The text laid out to the print width; a missing text gives a blank line of that width.
std::string LaidOutSeparator(std::string_view name) {
    const std::int16_t width = std::max<std::int16_t>(state().ReportPage.PrintWidth, 0);
    std::string text = Fit(NamedText(name), static_cast<std::size_t>(width));
    LayoutHeadingLine(text, width);
    return text;
}

// Step 3 of the start: the switches, the print flags and labels, the texts.
void ReadRegisterOptions() {
    SharedState& s = state();
    RegisterState& r = CurrentRegister();
    // Only the first four letters of an option code count.
    r.PostalCodeFirst = OptionOn("EFUR");
    r.UpperRomanUnits = OptionOn("URMN");
    LoadRegisterOptions();
    r.FirstSeparator = LaidOutSeparator("LINESEP1");
    r.SecondSeparator = LaidOutSeparator("LINESEP2");
    r.PrintLineage = OptionOn("PLIN");
    r.Bypass = GetReportOption("BYPS");
    r.ReverseFamilies = OptionOn("SP12");
    r.NumberAll = OptionOn("NGSA");
    r.LineageNumbers = OptionOn("NGSC");
    r.LineageRomans = OptionOn("NGSR");
    r.LineageNames = OptionOn("NGSN");
    r.HeadingsFromBase = OptionOn("NGHL");
    if (r.PrintLineage && !r.LineageRomans && !r.LineageNames) r.LineageNumbers = true;
    r.UnknownText = RTrim(NamedText("UNKNOWN"));
    r.Relationships = s.ReportOptions.Relationships != 0;
}

struct Decoded {
    std::int32_t Generation = 0;
    std::int32_t Depth = 0;
    bool NotByBlood = false;
};

Decoded Decode(std::int16_t code) {
    return {code / -kGenerationUnit, code & kDepthBits, (code & kNotByBloodMark) != 0};
}

// Whether the link of the record just read (the descendant record's, or at depth 0 the
// ancestor record's) is not by blood.
bool LinkNotByBlood() {
    const RelationshipWorkState& work = RelationshipWork();
    const std::int16_t linkFlags = work.CurrentDescendantLevel.Depth != 0
                                       ? work.CurrentDescendantRecord.Flags
                                       : work.CurrentAncestorRecord.Flags;
    return (linkFlags & (kNotNaturalLink | kNotByBlood)) != 0;
}

// The generation code of the record just read: D - 256 G, plus 128 when EXAD is on and the
// link is not by blood.
std::int16_t RecordCode() {
    const RelationshipWorkState& work = RelationshipWork();
    const std::int32_t generation = work.CurrentDescendantLevel.Generation;
    std::int32_t code =
        std::clamp(std::int32_t{work.CurrentDescendantLevel.Depth}, 0, std::int32_t{kDepthBits}) -
        kGenerationUnit * std::clamp(generation, -127, 0);
    if (CurrentRegister().MarkNotByBlood && LinkNotByBlood()) code += kNotByBloodMark;
    return static_cast<std::int16_t>(code);
}

// Keeps the record's code and position for the person: the first record's, or with EXAD a
// record by blood in place of one marked not by blood.
void KeepCode(std::int16_t& code, std::int32_t& kept, std::int32_t position) {
    const bool marked = (code & kNotByBloodMark) != 0;
    if (kept != 0 && !(CurrentRegister().MarkNotByBlood && marked && !LinkNotByBlood())) return;
    code = RecordCode();
    kept = position;
}

// A person met in the walk: counted and listed at the first record, with its code.
void TakePerson(std::int32_t id, std::int32_t position) {
    SelectionState& sel = state().Selection;
    RegisterState& r = CurrentRegister();
    std::int16_t& value = Flags(id);
    if (value == 0) {
        ++sel.SelectedCount;
        value = 1;
        sel.SelectedLowId = std::min(sel.SelectedLowId, id);
        sel.SelectedHighId = std::max(sel.SelectedHighId, id);
    }
    if (value > 0) {
        r.RegisterList[static_cast<std::size_t>(++r.PersonListCount)] =
            static_cast<std::int16_t>(id);
        value = -1;
    }
    const auto at = static_cast<std::size_t>(id);
    KeepCode(r.GenerationCodes[at], r.WorkPositions[at], position);
}

// An ancestor record (depth 0), a repeat too: the ancestor section lists the person at the
// first of them, in its generation, whatever record gave the person's own code.
void TakeAncestor(std::int32_t id, std::int32_t position) {
    RegisterState& r = CurrentRegister();
    const auto at = static_cast<std::size_t>(id);
    if (r.AncestorPositions[at] != 0) return;
    r.AncestorList.push_back(static_cast<std::int16_t>(id));
    r.AncestorCodes[at] = RecordCode();
    r.AncestorPositions[at] = position;
}

// Collection: every person of the work file once in RegisterList, in generation order, with
// the generation code and work position of the record that gave the code, and every ancestor
// once in AncestorList. False when the walk failed or the file holds no person (REGRM003).
bool CollectPersons() {
    SharedState& s = state();
    RegisterState& r = CurrentRegister();
    SelectionState& sel = s.Selection;
    RelationshipWorkState& work = RelationshipWork();
    const std::int32_t persons = PersonCount();
    const auto entries = static_cast<std::size_t>(persons) + 1;
    r.PersonListCount = 0;
    r.RegisterList.assign(entries, 0);
    sel.SelectionFlags.assign(entries, 0);
    r.GenerationCodes.assign(entries, 0);
    r.WorkPositions.assign(entries, 0);
    r.AncestorList.clear();
    r.AncestorCodes.assign(entries, 0);
    r.AncestorPositions.assign(entries, 0);
    r.ParentTexts.Reset(entries);
    r.PersonLines.Reset(entries);
    r.PersonNames.Reset(entries);
    r.ListedChildren.Reset(entries);
    r.Numberings.Reset(entries);
    r.LineageLinks.Reset(entries);
    r.MarriageTexts.Reset(static_cast<std::size_t>(ChainLimit(ChainDataset::Misc)) + 1);
    r.MarkNotByBlood = OptionOn("EXAD");
    RelWorkOptions order = DecodeRelWorkOptions(work.WorkHeader.Options);
    order.Order = kOrderGenerations;
    work.WorkHeader.Options = EncodeRelWorkOptions(order);
    std::int16_t kind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    r.BaseName = RTrim(FormatPersonName(1));
    s.MessageVars.SUBJECT = r.BaseName;
    SubstituteReportTitle();
    while (kind >= workrecord::kGenerationStart && kind <= 8) {
        const std::int32_t id = work.CurrentDescendantRecord.PersonId;
        if (id > 0 && id <= persons) TakePerson(id, position);
        if (work.CurrentDescendantLevel.Depth == 0 && id != 0 && std::abs(id) <= persons)
            TakeAncestor(std::abs(id), position);
        ReadRelationshipWorkRecord(WorkRecordRequest::WorkRecord, kind, position);
    }
    if (kind == workrecord::kFailure) return false;
    sel.SelectionFlags[0] =
        static_cast<std::int16_t>(std::min<std::int32_t>(sel.SelectedLowId, 32767));
    if (sel.SelectedCount == 0) {
        ShowMessage("REGRM003");
        return false;
    }
    return true;
}

// Whether a listed person gets an entry of its own.
bool GetsEntry(std::int16_t person) {
    const RegisterState& r = CurrentRegister();
    const bool childrenBypass =
        (r.Bypass == 10 || r.Bypass == 11) && RegisterFlag(regr::kChildren) != '2';
    const bool wivesBypass =
        RegisterFlag(regr::kSpouses) == '1' && (r.Bypass == 10 || r.Bypass == 12);
    const auto inRegister = [](RecordNumber id) {
        return DecodeRecordNumber(id) > 0 && RegisterValueOf(DecodeRecordNumber(id)) != 0;
    };
    return !SheetPersonBypassed(person, childrenBypass, wivesBypass, inRegister, r.PrintFlags);
}

void NumberPersons() {
    RegisterState& r = CurrentRegister();
    r.RegisterList.resize(static_cast<std::size_t>(r.PersonListCount) + 1);
    std::int32_t n = 0;
    for (std::int32_t k = 1; k <= r.PersonListCount; ++k) {
        const std::int16_t person = r.RegisterList[static_cast<std::size_t>(k)];
        if (person <= 0) continue;
        std::int16_t& value = Flags(person);
        if (GetsEntry(person)) {
            value = static_cast<std::int16_t>(std::min(++n, 32767));
        } else if (r.NumberAll) {
            value = static_cast<std::int16_t>(-std::min(++n, 32767));
        } else {
            value = 0;
        }
    }
}

bool BothSections() {
    const RegisterState& r = CurrentRegister();
    return r.HighestGeneration > 0 && r.HighestDepth > 0;
}

void SetFirstSectionHeader() {
    RegisterState& r = CurrentRegister();
    if (!BothSections()) return;
    r.SectionHeaderText = NamedText(r.SectionAnswer == '2' ? "DSECHD1" : "ASECHDR");
}

// REGRM004 for a work file with both sections, the section texts and the output. False when
// the run ends here.
bool PrepareOutput() {
    SharedState& s = state();
    RegisterState& r = CurrentRegister();
    const RelWorkHeader& header = RelationshipWork().WorkHeader;
    r.HighestGeneration = header.HighestGeneration;
    r.HighestDepth = header.HighestDepth;
    if (BothSections()) {
        s.AnswerKey = 0;
        ShowMessage("REGRM004");
        if (AnsweredEsc()) return false;
        r.SectionAnswer = static_cast<char>(s.AnswerKey);
        SetFirstSectionHeader();
        if (r.SectionAnswer != '1') r.AncestorBlockHeaderText = NamedText("DSECHDR");
    }
    s.ReportOptions.ReferenceMode = -1;
    OpenReportOutput();
    if (s.LastStatus != -1) return false;
    std::string& line = ReportRun().LineBuffer;
    if (line.size() < kLeastLineBuffer) line.resize(kLeastLineBuffer, ' ');
    ReportRun().WrapBuffer.assign(line.size(), ' ');
    r.LongAddressFormat = Store().LongAddressFormat;
    CloseMessageWindow();
    ShowMessage("XXXXM015");
    static constexpr const char* kTitles[] = {"", "A", "D", "R"};
    s.ReportOutput.HeadingSelector = kTitles[std::clamp<std::int16_t>(r.FileKind, 1, 3)];
    return true;
}

// The separator from EventBaseColumn to the print width.
void WriteSeparator(const std::string& separator) {
    SharedState& s = state();
    const std::int32_t from = std::max<std::int32_t>(TextReports().EventBaseColumn, 1);
    const std::int32_t width = std::int32_t{s.ReportPage.PrintWidth} - from;
    if (width > 0)
        PutText(ReportRun().LineBuffer, from, separator.substr(0, static_cast<std::size_t>(width)));
    WriteReportLine();
}

std::string GenerationHeading(std::int16_t a, std::int16_t b) {
    const std::string name = RTrim(FormatRelationshipName("L", "X", a, b, state().RelationWords));
    return TranslateToUpper("<<" + name + ">>");
}

// A heading, with room on the page for the headings of its chain and the entry's first line.
void PrintHeading(Heading kind, std::int32_t headings) {
    SharedState& s = state();
    RegisterState& r = CurrentRegister();
    MakeRoomForRegisterHeading(headings);
    const bool first = kind == Heading::Section || kind == Heading::AncestorBlock;
    const std::string& separator = first ? r.FirstSeparator : r.SecondSeparator;
    WriteSeparator(separator);
    std::string text;
    const auto g = static_cast<std::int16_t>(r.Generation);
    const auto d = static_cast<std::int16_t>(r.Depth);
    switch (kind) {
        case Heading::Section:
            text = r.SectionHeaderText;
            break;
        case Heading::AncestorBlock:
            // [SUBJECT] names the block's ancestor while its heading is laid out, and the base
            // person again before a page title can read it.
            s.MessageVars.SUBJECT = RTrim(FormatPersonName(1));
            s.MessageVars.MVAR = "[" + AncestorNumberText() + "]";
            text = r.AncestorBlockHeaderText;
            break;
        case Heading::AncestorGeneration:
            text = GenerationHeading(g, g);
            break;
        case Heading::DescendantGeneration:
            text = r.HeadingsFromBase ? GenerationHeading(g, static_cast<std::int16_t>(g + d))
                                      : GenerationHeading(0, d);
            break;
        case Heading::None:
            break;
    }
    const std::int16_t width = std::max<std::int16_t>(s.ReportPage.PrintWidth, 0);
    text = Fit(text, static_cast<std::size_t>(width));
    LayoutHeadingLine(text, width);
    s.MessageVars.SUBJECT = r.BaseName;
    PutText(ReportRun().LineBuffer, 1, RTrim(text));
    WriteReportLine();
    WriteSeparator(separator);
}

// The headings before an entry, until an entry can follow.
void PrintHeadings(bool firstOfSection) {
    RegisterState& r = CurrentRegister();
    for (;;) {
        Heading kind = Heading::None;
        if (r.SectionHeaderPending) {
            kind = Heading::Section;
        } else if (r.HighestGeneration == 0 || r.Depth > 0 || r.AncestorMode) {
            if (r.AncestorMode && r.Generation != r.PreviousGeneration) {
                kind = Heading::AncestorGeneration;
            } else if (r.AncestorMode || r.Depth == r.PreviousDepth) {
                if (!firstOfSection) OutputReportLine();
                return;
            } else {
                kind = Heading::DescendantGeneration;
            }
        } else {
            kind = Heading::AncestorBlock;
        }
        // A section header followed by a block or generation heading keeps with it.
        const bool another = kind == Heading::Section && (r.Depth > 0 || r.Generation < 0);
        PrintHeading(kind, another ? 2 : 1);
        if (kind == Heading::Section) {
            r.SectionHeaderPending = false;
            if (another) continue;
        }
        OutputReportLine();
        return;
    }
}

// One entry of the section: the person's record re-read, the headings, the entry. False when
// the work file failed.
bool PrintSectionEntry(std::int16_t person, std::int16_t code, std::int32_t position) {
    RegisterState& r = CurrentRegister();
    r.PreviousGeneration = r.Generation;
    r.PreviousDepth = r.Depth;
    const Decoded decoded = Decode(code);
    r.Generation = decoded.Generation;
    r.Depth = decoded.Depth;
    r.NotByBlood = decoded.NotByBlood;
    std::int16_t kind = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::RelationRecord, kind, position);
    if (kind == workrecord::kFailure) return false;
    PrintHeadings(r.RegisterPerson == 0);
    r.RegisterPerson = person;
    r.RegisterNumber = RegisterValueOf(person);
    r.EntryCode = code;
    PrintRegisterEntry(r.AncestorMode, r.BriefMode);
    if (AnsweredEsc()) ReportRun().LineBuffer.assign(ReportRun().LineBuffer.size(), ' ');
    return true;
}

// One section: in ancestor mode every ancestor at its first ancestor record, otherwise the
// entries of RegisterList.
void PrintSection() {
    RegisterState& r = CurrentRegister();
    r.RegisterPerson = 0;
    TextReports().EventBaseColumn = 4;
    r.PreviousGeneration = 0;
    r.PreviousDepth = 0;
    r.Generation = 0;
    r.Depth = 0;
    r.SectionHeaderPending = BothSections();
    const std::int32_t persons = PersonCount();
    const std::size_t count =
        r.AncestorMode ? r.AncestorList.size() : static_cast<std::size_t>(r.PersonListCount);
    for (std::size_t k = 0; k < count && !AnsweredEsc(); ++k) {
        const std::int16_t person = r.AncestorMode ? r.AncestorList[k] : r.RegisterList[k + 1];
        if (person <= 0 || person > persons) continue;
        if (!r.AncestorMode && RegisterValueOf(person) < 1) continue;
        if (!ReadPersonRecord(person)) continue;
        const auto at = static_cast<std::size_t>(person);
        const bool printed =
            r.AncestorMode ? PrintSectionEntry(person, r.AncestorCodes[at], r.AncestorPositions[at])
                           : PrintSectionEntry(person, r.GenerationCodes[at], r.WorkPositions[at]);
        if (!printed) break;
    }
}

void PrintPass() {
    RegisterState& r = CurrentRegister();
    SetFirstSectionHeader();
    const bool both = BothSections();
    // A descendant file holding only its base person is still a descendant register.
    r.AncestorMode = r.HighestDepth == 0 && r.FileKind != 2;
    r.BriefMode = false;
    if (both && r.SectionAnswer != '2') {
        r.AncestorMode = true;
        r.BriefMode = true;
    }
    PrintSection();
    if (!both || r.SectionAnswer == '1' || !r.AncestorMode) return;
    EndReportSection("noEOF");
    if (AnsweredEsc()) return;
    r.AncestorMode = false;
    r.BriefMode = false;
    r.SectionHeaderText = NamedText("DSECHD1");
    PrintSection();
}

void RunRegister() {
    SharedState& s = state();
    // The dialog loaded the definition; its switches are made current here, as a start with
    // a setup code would, since the start below keeps the current ones.
    BuildReportOptionSwitches();
    s.ReportOptions.FreeForm = -1;
    BeginReport("");
    if (s.LastStatus != -1) return;
    s.ReportOptions.FreeForm = -1;
    ReadRegisterOptions();
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus != -1) return;
    s.AnswerKey = 0;
    SelectionState& sel = s.Selection;
    sel.SelectedCount = 0;
    sel.SelectedHighId = 0;
    sel.SelectedLowId = PersonCount();
    std::int16_t kind = s.MainWindow.RelationshipKind;
    OpenRelationshipWorkFile(Quietly(WorkFileMode::Read), kind);
    if (s.LastStatus != -1) return;
    CurrentRegister().FileKind = kind;
    if (!CollectPersons()) return;
    NumberPersons();
    if (!PrepareOutput()) return;
    RunReportPasses(PrintPass);
}

}  // namespace

void MakeRoomForRegisterHeading(std::int32_t headings) {
    const PageState& page = state().ReportPage;
    const std::int32_t needed = kHeadingLines * std::max(headings, 1) + kEntryStartLines;
    const std::int32_t left =
        page.PageLineCount == 0 ? needed : page.BodyLineLimit - page.PageLineCount;
    if (left >= needed) {
        OutputReportLine();
    } else {
        EndReportPage();
    }
}

void PrintRegisterReport() {
    try {
        RunRegister();
    } catch (const RunTimeError& e) {
        ShowErrorMessage("XXXXM098", e.Number(), e.Line());
        state().ReportOutput.RepeatPass = 0;
        if (ReportOutputOpen()) CloseReportOutput();
    }
    CloseFamilyFileAndAll();
}

}  // namespace jqv
