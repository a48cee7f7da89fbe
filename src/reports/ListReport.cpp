// The run of the list report: the questions (form, LifeLine years, order), the person order, the
// relationship codes of the work file, the layout, and the passes over the selected persons, each
// entry with its family lines, notes, events and latest residence.

#include <algorithm>
#include <cstdlib>

#include "core/DateTexts.h"
#include "core/FamilyFileClose.h"
#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexState.h"
#include "relations/RelationCodes.h"
#include "relations/RelationWalk.h"
#include "relations/RelationshipWorkFile.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/ListProgram.h"
#include "reports/ListProgramState.h"
#include "reports/ListReportRun.h"
#include "reports/MarriageSpan.h"
#include "reports/RelationshipHelpers.h"
#include "reports/TextReportState.h"
#include "store/ChainWalk.h"
#include "store/FamilyFile.h"
#include "store/FamilyPlaces.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace listslot;

constexpr std::size_t kLineBufferLength = 512;
constexpr std::int16_t kIdOrderKeyWord = 9 * 256;
constexpr std::int16_t kNotByBloodMark = 128;

std::string ReportText(std::string_view name) {
    return ReportTextAt(FindReportText(name));
}

std::int32_t PersonLimit() {
    return std::max<std::int32_t>(DecodeRecordNumber(Store().NameHeader.PersonCount), 0);
}

void CloseAll() {
    CloseFamilyFileAndAll();
    state().FamilyFileOpen = 0;
}

// The list form (LISTM007) and, for the LifeLine, its years. False on Esc at the form.
bool AskForm(ListReportRun& run) {
    SharedState& s = state();
    ReportOptionFlags& f = s.ReportOptions;
    ListProgramState& list = ListProgram();
    for (;;) {
        s.AnswerKey = 0;
        ShowMessage("LISTM007");
        if (AnsweredEsc()) return false;
        const std::int16_t answer = s.AnswerKey;
        run.FreeForm = answer == '2';
        run.LifeLine = answer == '3';
        f.FreeForm = run.FreeForm ? -1 : 0;
        f.Timeline = run.LifeLine ? -1 : 0;
        s.MessageVars.SUBJECT = run.FreeForm ? "Free Form" : "Detail";
        if (!run.LifeLine) return true;
        bool back = false;
        for (;;) {
            std::int16_t begin = list.LifeLineBeginYear;
            std::int16_t end = list.LifeLineEndYear;
            s.AnswerKey = 0;
            GetTLYears(begin, end);
            if (AnsweredEsc()) {
                back = true;
                break;
            }
            if (begin < end) {
                list.LifeLineBeginYear = begin;
                list.LifeLineEndYear = end;
                break;
            }
            SoundAlert(0);
        }
        if (back) continue;
        s.MessageVars.SUBJECT = "LifeLine";
        run.Scale.BeginYear = list.LifeLineBeginYear;
        run.Scale.EndYear = list.LifeLineEndYear;
        return true;
    }
}

// The order (LISTM008) and the person order of it. False on Esc or an index that did not open.
bool ChooseOrder(ListReportRun& run) {
    SharedState& s = state();
    ListProgramState& list = ListProgram();
    s.AnswerKey = 0;
    ShowMessage("LISTM008");
    if (AnsweredEsc()) return false;
    list.ListInIndexOrder = s.AnswerKey == '1';
    if (list.ListInIndexOrder) {
        OpenIndexFile(IndexFileMode::Read);
        if (s.LastStatus != -1) return false;
        run.PersonCount =
            std::clamp<std::int32_t>(Index().IndexHeader.PersonCount, 0,
                                     static_cast<std::int32_t>(Index().PersonList.size()) - 1);
        run.FirstKey = static_cast<std::int16_t>(Index().IndexKeyWords[1] / 256);
        const std::int16_t k = run.FirstKey;
        list.SoundexSource = k == 1 || k == 2 || k == 6 || k == 7 ? k : 1;
        return true;
    }
    Index().IndexKeyWords = {};
    Index().IndexKeyWords[1] = kIdOrderKeyWord;
    Index().IndexKeyCount = 1;
    run.FirstKey = 9;
    s.ReportOptions.PersonIds = 1;
    list.SoundexSource = 0;
    return true;
}

// The relationship codes of the work file: depth - 256 x generation, + 128 for a link not by
// blood with EXAD. Without a work file the relationship column is left out.
void ReadRelationCodes(ListReportRun& run) {
    SharedState& s = state();
    ReportOptionFlags& f = s.ReportOptions;
    if (f.Relationships == 0) return;
    run.MarkNotByBlood = GetReportOption("EXAD") == 1;
    const RelationshipWorkAccess* access = InstalledRelationshipWorkAccess();
    if (access == nullptr || !access->OpenForReading(0, false)) {
        f.Relationships = 0;
        CloseAll();
        return;
    }
    const std::int32_t count = PersonLimit();
    run.RelationCodes.assign(static_cast<std::size_t>(count) + 1, 0);
    ShowMessage("XXXXM064");
    WalkRelationshipWorkFile(*access, [&](const RelationshipWalkStep& step) {
        if (step.PersonId <= 0 || step.PersonId > count) return;
        std::int16_t& code = run.RelationCodes[static_cast<std::size_t>(step.PersonId)];
        if (code != 0 && step.DescendantDepth != 0) return;
        code = RelationCodeOf(step);
        if (!run.MarkNotByBlood) code = static_cast<std::int16_t>(code & ~kNotByBloodMark);
    });
    CloseMessageWindow();
    CloseAll();
}

char OptionCharacter(std::string_view code, char fallback) {
    const std::int16_t value = GetReportOption(code);
    return state().FoundFlag == -1 && value > 0 && value < 256 ? static_cast<char>(value)
                                                               : fallback;
}

void SetUpRun(ListReportRun& run) {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    ListProgramState& list = ListProgram();
    run.IndexOrder = list.ListInIndexOrder;
    run.Marriages = f.Marriages;
    run.AgeMode = f.Age;
    run.Relationships = f.Relationships != 0;
    run.ChildCount = GetReportOption("#CH") == 1;
    run.Residence = GetReportOption("LRES") == 1;
    run.European = GetReportOption("EURA") == 1;
    run.LongPlaces = Store().LongPlaceNames == -1;
    ReportRun().LineBuffer.assign(std::max(kLineBufferLength, ReportRun().LineBuffer.size()), ' ');
    run.SecondLine.assign(ReportRun().LineBuffer.size(), ' ');
    run.SpouseText = ReportText("SPOUSE");
    run.YearsText = ReportText("YEARS");
    run.AtAgeText = ReportText("ATAGE");
    run.UnknownText = ReportText("UNKNOWN");
    list.FamiliesOldestFirst = f.Marriages == 2 && GetReportOption("SP12") == 1;
    run.KeptNotesIndent = s.ReportPage.NotesIndent;
    if (run.FreeForm) s.ReportPage.NotesIndent = 0;
    run.Scale.Width = SlotWidth(kLifeBar);
    run.Scale.Symbols = std::string(1, '<') + OptionCharacter("TLBD", '*') +
                        OptionCharacter("TLMD", 'M') + OptionCharacter("TLBC", 'c') +
                        OptionCharacter("TLDD", '+') + '>';
    run.Scale.Background = OptionCharacter("TLBL", '.');
    run.Scale.LifeLine = OptionCharacter("TLLL", '-');
}

// The children along the person's child chain, read through the store.
std::int32_t CountChildren(RecordNumber person) {
    std::int32_t count = 0;
    RecordNumber child = Store().CurrentPerson.FirstChild;
    for (ChainWalk children(ChainDataset::Persons); children.Visit(child);) {
        if (!ReadPersonRecord(child)) break;
        ++count;
        const PersonRecord& c = Store().CurrentPerson;
        if (SameRecord(c.Father, person))
            child = c.NextSiblingViaFather;
        else if (SameRecord(c.Mother, person))
            child = c.NextSiblingViaMother;
        else
            child = 0;
    }
    ReadPersonOrKeep(person);
    return count;
}

// The years of the marriage, to its end, or to the earlier death of the two ("*").
void MarriageYears(ListReportRun& run) {
    FamilyTexts& fam = run.Family;
    const MarriageSpan span = MeasureMarriage(fam, run.Person, run.Spouse);
    fam.EndMark = span.EndMark;
    const std::string& years = span.Years;
    const auto width = static_cast<std::size_t>(std::max(SlotWidth(kMarriageYears), 1));
    // Right-aligned in its width, its last characters when longer, in the room it has.
    if (years.size() >= width) {
        fam.Duration.assign(years, years.size() - width);
    } else {
        fam.Duration.assign(width - years.size(), ' ');
        fam.Duration.append(years);
    }
}

// No family and no spouse on the line. Copied from blank texts, the strings keep their room.
void ClearFamilyAndSpouse(ListReportRun& run) {
    if (run.FamilyAndSpouseBlank) return;
    run.Family = run.BlankFamily;
    run.Spouse = run.BlankVitals;
    run.FamilyAndSpouseBlank = true;
}

// The values of the family ListNextFamilyId for the person's own line or a family line. False
// when the family cannot be read.
bool TakeFamily(ListReportRun& run, bool familyLine) {
    SharedState& s = state();
    ListProgramState& list = ListProgram();
    const ReportOptionFlags& f = s.ReportOptions;
    run.SpouseId = 0;
    if (!ReadFamilyRecord(list.ListNextFamilyId)) {
        ClearFamilyAndSpouse(run);
        list.ListNextFamilyId = 0;
        if (!familyLine) ReadPersonOrKeep(list.ListedPersonId);
        return false;
    }
    // The family is taken before any other record is read.
    const FamilyRecord& fam = Store().CurrentFamily;
    // The family's texts and the spouse's are written whole below, the spouse's blank when the
    // spouse is not read.
    const bool spouseBlank = run.FamilyAndSpouseBlank;
    run.FamilyAndSpouseBlank = false;
    PutFamilyTexts(run.Family, fam);
    run.SpouseId =
        SameRecord(fam.FirstSpouse, list.ListedPersonId) ? fam.SecondSpouse : fam.FirstSpouse;
    if (run.Marriages == 2)
        NextListSpouseFamily();
    else
        list.ListNextFamilyId = 0;
    if (run.SpouseId > 0 && run.SpouseId <= PersonLimit()) {
        if (ReadPersonRecord(run.SpouseId)) {
            ReadListVitals(run, run.Spouse);
            if (run.Marriages == 2) TextReports().NotesChainHead = Store().CurrentPerson.NotesHead;
        } else {
            run.SpouseId = 0;
        }
    } else {
        run.SpouseId = 0;
    }
    if (run.SpouseId == 0 && !spouseBlank) run.Spouse = run.BlankVitals;
    if (f.Age != 0) MarriageYears(run);
    if (f.Places != 0 && run.Family.PlaceRecord != 0)
        ReadFamilyMarriagePlace(run.Family.PlaceRecord, run.Family.Place);
    if (familyLine && run.SpouseId != 0) ReadPersonOrKeep(run.SpouseId);
    if (!familyLine || run.SpouseId == 0) ReadPersonOrKeep(list.ListedPersonId);
    if (familyLine) {
        run.RelationText.clear();
        if (run.SpouseId != 0) {
            s.ReportPage.ReferencePerson = run.SpouseId;
            s.ReportPage.ReferenceKind = 3;
            CollectLineReference();
        }
    }
    return true;
}

void PrintNotes(ListReportRun& run) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    page.RightLimit = Clamp16(std::int32_t{page.PrintWidth} - page.NotesIndent);
    std::int16_t written = 0;
    RecordNumber familyNotes = run.Family.NotesHead;
    RecordNumber pending = TextReports().NotesChainHead;
    if (run.FamilyLine && familyNotes != 0) WriteNotesText(familyNotes, written);
    if (pending != 0) WriteNotesText(pending, written);
    if (!run.FamilyLine && run.Marriages == 1 && familyNotes != 0)
        WriteNotesText(familyNotes, written);
    TextReports().NotesChainHead = 0;
}

// With every family listed the residence stands under the line of the spouse it was found with,
// or under the person's own line. A family line without a spouse is not the person's own line,
// so it does not repeat the person's residence.
bool ResidenceOnThisLine(const ListReportRun& run) {
    if (run.Marriages != 2) return true;
    if (!run.FamilyLine) return run.ResidenceSpouse == 0;
    return run.SpouseId != 0 && run.ResidenceSpouse == run.SpouseId;
}

// Prints the entry's line with what goes under it. True when it leaves LineBuffer known blank: a
// fixed-form line without notes, events or residence under it.
bool PrintLine(ListReportRun& run) {
    SharedState& s = state();
    ComposeListLine(run);
    bool blank = !run.FreeForm;
    if (!run.FreeForm) {
        WriteReportLineWithin(run.LineEnd.End);
        if (ListProgram().CombinedDatePlace) {
            // The second line takes the line buffer's place: past both lines' ends the two are
            // blank, so only the part before is copied.
            std::string& line = ReportRun().LineBuffer;
            const std::size_t copied = std::min(
                {run.SecondLine.size(), line.size(), std::max(run.LineEnd.End, run.SecondEnd.End)});
            std::copy_n(run.SecondLine.begin(), copied, line.begin());
            WriteReportLineWithin(run.SecondEnd.End);
            BlankPrefix(run.SecondLine, run.SecondEnd.End);
            run.SecondEnd = {};
        }
    }
    if (s.ReportOptions.Comments != 0) {
        PrintNotes(run);
        blank = false;
    }
    if (blank)
        WriteReportLineWithin(0);
    else
        WriteReportLine();
    TextReportState& text = TextReports();
    if (!run.FamilyLine && text.EventsSwitch && text.NextEventId != 0) {
        PrintListEvent(EventPart::Heading);
        for (ChainWalk events(ChainDataset::Misc);
             !AnsweredEsc() && events.Visit(text.NextEventId);)
            PrintListEvent(EventPart::Event);
        blank = false;
    }
    if (run.Residence && run.ResidenceId != 0 && ResidenceOnThisLine(run)) {
        PrintListResidence(run);
        blank = false;
    }
    return blank;
}

void RelationshipOf(ListReportRun& run, RecordNumber id) {
    run.RelationText.clear();
    run.Up = 0;
    run.Depth = 0;
    if (!run.Relationships) return;
    const std::int16_t v = id > 0 && static_cast<std::size_t>(id) < run.RelationCodes.size()
                               ? run.RelationCodes[id]
                               : 0;
    if (v == 0) return;
    const auto code = static_cast<std::uint16_t>(v);
    run.Up = code / 256;
    run.Depth = code & 127;
    const std::int16_t a = static_cast<std::int16_t>(-run.Up);
    const SharedState& s = state();
    run.RelationText =
        RTrim(FormatRelationshipName("M", std::string(1, Store().CurrentPerson.Sex), a,
                                     static_cast<std::int16_t>(run.Depth + a), s.RelationWords));
    if (run.MarkNotByBlood && (code & kNotByBloodMark) != 0)
        run.RelationText = "*" + run.RelationText;
}

void KeepResidence(ListReportRun& run) {
    SharedState& s = state();
    run.ResidenceId = 0;
    run.ResidenceSpouse = 0;
    if (!run.Residence) return;
    FindLatestResidence();
    run.ResidenceId = s.PersonTexts.LatestResidence;
    run.ResidenceSpouse = s.PersonTexts.LatestResidenceSpouse;
    run.ResidencePrefix = Store().CurrentAddressPrefix;
    run.ResidenceShort = Store().CurrentShortAddress;
    run.ResidenceLong = Store().CurrentLongAddress;
    ReadPersonOrKeep(ListProgram().ListedPersonId);
}

void PrintEntry(ListReportRun& run, RecordNumber id) {
    SharedState& s = state();
    ListProgramState& list = ListProgram();
    TextReportState& text = TextReports();
    list.ListedPersonId = id;
    if (!ReadPersonRecord(id)) return;
    KeepResidence(run);
    RelationshipOf(run, id);
    // Each entry leaves LineBuffer blank.
    if (s.ReportOptions.BlankLines != 0 && s.ReportPage.PageLineCount > 0)
        OutputReportLineWithin(0);
    s.ReportPage.ReferencePerson = id;
    s.ReportPage.ReferenceKind = 1;
    References().CurrentReference.Code1 = static_cast<std::uint8_t>(run.Up);
    References().CurrentReference.Code2 = static_cast<std::uint8_t>(run.Depth);
    CollectLineReference();
    text.NotesChainHead = Store().CurrentPerson.NotesHead;
    text.NextEventId = Store().CurrentPerson.EventsHead;
    ReadListVitals(run, run.Person);
    run.Children = run.ChildCount ? CountChildren(id) : 0;
    run.FamilyLine = false;
    run.SpouseId = 0;
    if (run.Marriages != 0) list.ListNextFamilyId = Store().CurrentPerson.FirstFamily;
    // The first family's texts replace the blank ones.
    if (run.Marriages == 1 && list.ListNextFamilyId != 0)
        TakeFamily(run, false);
    else
        ClearFamilyAndSpouse(run);
    if (run.Marriages == 2) StackListSpouseFamilies();
    bool blank = PrintLine(run);
    if (run.Marriages == 2) {
        ChainWalk families(ChainDataset::Misc);
        while (!AnsweredEsc() && families.Visit(list.ListNextFamilyId)) {
            run.FamilyLine = true;
            if (!TakeFamily(run, true)) break;
            blank = PrintLine(run);
        }
        run.FamilyLine = false;
    }
    if (blank)
        WriteReportLineWithin(0);
    else
        WriteReportLine();
}

void PrintPass(ListReportRun& run) {
    SharedState& s = state();
    const ListProgramState& list = ListProgram();
    const std::vector<std::int16_t>& flags = s.Selection.SelectionFlags;
    const std::vector<std::int16_t>& order = Index().PersonList;
    s.AnswerKey = 0;
    for (std::int32_t i = 1; i <= run.PersonCount; ++i) {
        std::int32_t id = i;
        if (list.ListInIndexOrder)
            id =
                static_cast<std::size_t>(i) < order.size() ? order[static_cast<std::size_t>(i)] : 0;
        if (id < 1 || static_cast<std::size_t>(id) >= flags.size()) continue;
        if ((flags[static_cast<std::size_t>(id)] & list.ListSelectionMask) == 0) continue;
        PrintEntry(run, static_cast<RecordNumber>(id));
        if (AnsweredEsc()) break;
    }
}

}  // namespace

void PrintListReport() {
    SharedState& s = state();
    BeginReport("LIST");
    if (s.LastStatus != -1) {
        CloseAll();
        return;
    }
    ListReportRun run;
    const std::int16_t keptIndent = s.ReportPage.NotesIndent;
    bool ready = AskForm(run) && ChooseOrder(run);
    if (ready) ReadRelationCodes(run);
    if (ready) {
        OpenFamilyFile(FamilyFileMode::Read);
        ready = s.LastStatus == -1;
    }
    if (ready) {
        LayoutListColumns();
        ready = s.LastStatus == -1;
    }
    if (ready) {
        // ID order, also when the index turned out to be ordered by ID.
        if (!ListProgram().ListInIndexOrder) {
            run.FirstKey = 9;
            run.PersonCount = PersonLimit();
        }
        OpenReportOutput();
        ready = s.LastStatus == -1;
    }
    if (ready) {
        SetUpRun(run);
        BuildListTitleLine();
        RunReportPasses([&run] { PrintPass(run); });
    }
    CloseAll();
    s.ReportPage.NotesIndent = keptIndent;
}

}  // namespace jqv
