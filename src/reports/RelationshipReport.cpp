// The run of the ancestor, descendant and relative reports: the questions, the layout, the
// passes over the relationship work file, each entry with its notes, events and spouse lines,
// and the table of the persons' appearances.

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DateTexts.h"
#include "core/GetData.h"
#include "core/MessageFacility.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "platform/UserInterface.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/ReportVariables.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/FlowingText.h"
#include "reports/LineCells.h"
#include "reports/MarriageSpan.h"
#include "reports/PersonVitals.h"
#include "reports/RelationshipColumns.h"
#include "reports/RelationshipHelpers.h"
#include "reports/RelationshipReportData.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/RelationshipReportRun.h"
#include "reports/TextReportState.h"
#include "store/ChainWalk.h"
#include "store/FamilyPlaces.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kLineBufferLength = 512;

std::string ReportText(std::string_view name) {
    return ReportTextAt(FindReportText(name));
}

// Asks a question; false on Esc.
bool Ask(std::string_view code, char& answer) {
    SharedState& s = state();
    s.AnswerKey = 0;
    ShowMessage(code);
    if (AnsweredEsc()) return false;
    answer = static_cast<char>(s.AnswerKey);
    return true;
}

// The run's questions: the walk order, the indentation and the format; the time-line years.
bool AskQuestions(RelationshipReportRun& run) {
    SharedState& s = state();
    ReportOptionFlags& f = s.ReportOptions;
    f.Indentation = 0;
    std::uint8_t order = 1;
    char answer = 0;
    if (run.HasDescendants) {
        if (!Ask("RELRM011", answer)) return false;
        if (answer != '1') {
            order = 2;
            if (!Ask("RELRM012", answer)) return false;
            f.Indentation = answer == '2' ? 0 : -1;
        }
    }
    if (!Ask("RELRM013", answer)) return false;
    f.FreeForm = answer == '2' ? -1 : 0;
    f.Timeline = answer == '3' ? -1 : 0;
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.Options = static_cast<std::uint8_t>((header.Options & ~3u) | order);
    if (f.Timeline != 0) {
        std::int16_t begin = 0;
        std::int16_t end = 0;
        for (;;) {
            s.AnswerKey = 0;
            GetTLYears(begin, end);
            if (AnsweredEsc()) return false;
            if (begin < end) break;
            ui().Beep();
        }
        run.Scale.BeginYear = begin;
        run.Scale.EndYear = end;
    }
    return true;
}

char OptionCharacter(std::string_view code, char fallback) {
    const std::int16_t value = GetReportOption(code);
    return state().FoundFlag == -1 && value > 0 && value < 256 ? static_cast<char>(value)
                                                               : fallback;
}

// The labels as the free format's parts put them: the columns' labels stay as they are laid out
// while the lines are composed.
void KeepFlowingLabels(RelationshipReportRun& run) {
    const std::vector<std::string>& labels = ReportRun().ReportLabelText;
    run.FlowingLabels.resize(labels.size());
    for (std::size_t slot = 0; slot < labels.size(); ++slot) {
        FlowingLabel& kept = run.FlowingLabels[slot];
        kept.AfterComma = FlowingItem(", " + labels[slot]);
        kept.Alone = FlowingItem(LTrimView(labels[slot]));
    }
}

void SetUpRun(RelationshipReportRun& run) {
    SharedState& s = state();
    const ReportOptionFlags& f = s.ReportOptions;
    run.FreeFormat = f.FreeForm != 0;
    run.Timeline = f.Timeline != 0;
    run.Indented = f.Indentation != 0;
    run.TwoLines = f.ColumnLayout != 0;
    run.IdsSecondLine = f.PersonIds == 2;
    run.AgeMode = f.Age == 1 ? 1 : (f.Age == 2 ? 2 : 0);
    run.Marriages = f.Marriages != 0;
    run.FirstFamilyOnLine = (f.Marriages & 1) != 0;
    run.SpouseLines = (f.Marriages & 2) != 0;
    ReportRun().LineBuffer.assign(std::max(kLineBufferLength, ReportRun().LineBuffer.size()), ' ');
    run.SecondLine.assign(ReportRun().LineBuffer.size(), ' ');
    run.SpouseText = ReportText("SPOUSE");
    run.YearsText = ReportText("YEARS");
    run.AtAgeText = ReportText("ATAGE");
    run.UnknownText = ReportText("UNKNOWN");
    run.SeePriorText = ReportText("SEEPRIOR");
    run.LineText = ReportText("LINE");
    TextReports().SpouseOrderSwitch = run.SpouseLines && GetReportOption("SP12") == 1 ? -1 : 0;
    run.MarkNotByBlood = GetReportOption("EXAD") == 1;
    run.LabelsWithEquals.clear();
    run.LabelsWithoutGap.clear();
    for (const std::string& label : ReportRun().ReportLabelText) {
        run.LabelsWithEquals.push_back(label + "=");
        run.LabelsWithoutGap.push_back(label.find("   ") == std::string::npos);
    }
    if (run.FreeFormat) {
        s.ReportPage.NotesIndent = 0;
        KeepFlowingLabels(run);
    }
    run.Scale.Width = SlotWidth(relslot::kTimeBar);
    run.Scale.Symbols = std::string(1, '<') + OptionCharacter("TLBD", '*') +
                        OptionCharacter("TLMD", 'M') + OptionCharacter("TLBC", 'c') +
                        OptionCharacter("TLDD", '+') + '>';
    run.Scale.Background = OptionCharacter("TLBL", '.');
    run.Scale.LifeLine = OptionCharacter("TLLL", '-');
}

// A flowing date of the free format, made only for a year of five digits, which the fixed form
// does not show whole; empty, the part shows the fixed form with its blanks dropped, as the
// flowing date of a shorter year reads.
void PutLongYearDate(std::string& flowing, std::string_view fixed, std::int16_t year,
                     VitalDate which) {
    if (year > kYearNotRecorded) {
        PutFlowingVitalDate(flowing, fixed, which);
    } else {
        flowing.clear();
    }
}

// The flowing dates only the free format shows.
void ReadVitals(const RelationshipReportRun& run, VitalTexts& v) {
    ReadPersonVitals(v, relslot::kAge, false);
    if (!run.FreeFormat) return;
    PutLongYearDate(v.FlowingBirthDate, v.BirthDate, v.BirthYear, VitalDate::Birth);
    PutLongYearDate(v.FlowingDeathDate, v.DeathDate, v.DeathYear, VitalDate::Death);
}

// The spouse on the person's own line, of whom the line shows no texts: only the dates, which
// the marriage's span may end at, completed as for a line of the spouse's own. The record is seen
// in place, read as ReadPersonRecord reads it; the texts stay blank, as the entry's start left
// them. False when the spouse cannot be read.
bool ReadSpouseDates(VitalTexts& v, RecordNumber spouse) {
    PersonScratch scratch;
    const std::optional<PersonRecordView> view = ViewPersonRecord(spouse, scratch);
    if (!view || view->OwnId() != spouse) return false;
    v.Sex = view->Sex();
    v.Id = view->OwnId();
    v.Father = view->Father();
    v.Mother = view->Mother();
    // Taken before the events' reads, which may reuse the bytes the view sees.
    const VitalSource source = VitalSourceOf(*view);
    const VitalDates dates = CompleteVitalEventsOf(source, false).Dates;
    v.BirthYear = dates.BirthYear;
    v.DeathYear = dates.DeathYear;
    v.DeathMonthDay = dates.DeathMonthDay;
    return true;
}

bool KnownEntry(const RelationshipReportRun& run, std::int32_t person) {
    return person >= 1 && static_cast<std::size_t>(person) < run.PrintedPage.size() &&
           static_cast<std::size_t>(person) < run.PrintedLine.size();
}

// Keeps the page and line of the entry's first written line. The page engine keeps that line
// apart from the reference fields, which every written line resets: free format wraps and
// writes lines while the line is composed.
void NoteFirstLine(RelationshipReportRun& run) {
    const PageState& page = state().ReportPage;
    if (run.FirstPage == 0 && page.FirstLinePage != 0) {
        run.FirstPage = page.FirstLinePage;
        run.FirstLine = page.FirstLinePosition;
    }
}

void ResetReferencePlace(RelationshipReportRun& run) {
    PageState& page = state().ReportPage;
    page.ReferencePage = 0;
    page.ReferencePosition = 0;
    page.FirstLinePage = 0;
    page.FirstLinePosition = 0;
    run.FirstPage = 0;
    run.FirstLine = 0;
}

// The marriage's duration up to its end, or up to the earlier death of the two.
void MarriageDuration(RelationshipReportRun& run) {
    FamilyTexts& fam = run.Family;
    const MarriageSpan span = MeasureMarriage(fam, run.Person, run.Spouse);
    fam.EndMark = span.EndMark;
    // The line's end date shows the death the span ends at.
    fam.EndYear = span.EndYear;
    fam.EndMonthDay = span.EndMonthDay;
    const auto width = static_cast<std::size_t>(std::max(SlotWidth(relslot::kDuration), 1));
    const std::string& trimmed = span.Years;
    if (trimmed.size() >= width)
        fam.Duration.assign(trimmed, 0, width);
    else
        fam.Duration.assign(width - trimmed.size(), ' ').append(trimmed);
}

// The wife of an ancestor file's husband just printed: the family of the two.
bool FindAncestorWife(RelationshipReportRun& run, RecordNumber& familyId) {
    SharedState& s = state();
    run.CurrentSpouse = 0;
    familyId = 0;
    const PersonRecord& p = Store().CurrentPerson;
    const bool woman = s.Tables.GenderCodes.size() > 2 && !s.Tables.GenderCodes[2].empty() &&
                       p.Sex == s.Tables.GenderCodes[2][0];
    if (!woman || run.PreviousLineage != run.Lineage - 1) return false;
    RecordNumber family = p.FirstFamily;
    for (ChainWalk families(ChainDataset::Misc); families.Visit(family);) {
        if (!ReadFamilyRecord(family)) return false;
        const FamilyRecord& f = Store().CurrentFamily;
        const bool first = SameRecord(f.FirstSpouse, run.StoredId);
        const RecordNumber other = first ? f.SecondSpouse : f.FirstSpouse;
        if (other != 0 && other == run.PreviousStoredId) {
            run.CurrentSpouse = other;
            familyId = family;
            return true;
        }
        family = first ? f.FirstSpouseNextFamily : f.SecondSpouseNextFamily;
    }
    return false;
}

// Fetches the family NextFamilyId (or, in ancestor files, the wife's family with her husband)
// for the person line or a spouse line. False when there is no marriage to show.
bool FetchFamily(RelationshipReportRun& run, bool spouseLine) {
    SharedState& s = state();
    TextReportState& text = TextReports();
    const ReportOptionFlags& f = s.ReportOptions;
    ClearFamilyTexts(run.Family);
    RecordNumber familyId = text.NextFamilyId;
    if (!run.HasDescendants) {
        if (!FindAncestorWife(run, familyId)) return false;
    }
    if (familyId == 0 && run.CurrentSpouse == 0) return false;
    if (familyId != 0 && !ReadFamilyRecord(familyId)) {
        text.NextFamilyId = 0;
        return false;
    }
    // Taken from the family just read, before the next spouse family's read replaces it.
    const FamilyRecord& fam = Store().CurrentFamily;
    PutFamilyTexts(run.Family, fam);
    run.CurrentSpouse =
        SameRecord(fam.FirstSpouse, text.MainPersonId) ? fam.SecondSpouse : fam.FirstSpouse;
    if (run.SpouseLines)
        NextSpouseFamily();
    else
        text.NextFamilyId = 0;
    if (run.CurrentSpouse != 0) {
        // The read vitals replace every field of the spouse's texts; a spouse not read has
        // them blank.
        bool read = false;
        if (spouseLine) {
            read = ReadPersonRecord(run.CurrentSpouse) &&
                   Store().CurrentPerson.OwnId == run.CurrentSpouse;
            if (read) {
                text.NotesChainHead = Store().CurrentPerson.NotesHead;
                ReadVitals(run, run.Spouse);
            }
        } else {
            read = ReadSpouseDates(run.Spouse, run.CurrentSpouse);
        }
        if (!read) {
            ResetVitals(run.Spouse);
            run.CurrentSpouse = 0;
        }
        // The person's record as read anew, without the dates its line completed.
        if (!spouseLine) ReadPersonOrKeep(text.MainPersonId);
    } else {
        ResetVitals(run.Spouse);
    }
    if (spouseLine) {
        run.PrintedBefore = AppearancePage(run, run.CurrentSpouse) != 0;
        run.RelationText.clear();
        if (f.Relationships != 0 && run.PrintedBefore)
            AssignAppearancePointer(run.RelationText, AppearancePage(run, run.CurrentSpouse),
                                    AppearanceLine(run, run.CurrentSpouse));
    }
    if (f.Age != 0) MarriageDuration(run);
    if (f.Places != 0 && run.Family.PlaceRecord != 0)
        run.Family.Place = ReadFamilyPlaces(run.Family.PlaceRecord).Marriage;
    if (spouseLine && run.CurrentSpouse != 0) {
        PageState& page = s.ReportPage;
        page.ReferencePerson = run.CurrentSpouse;
        page.ReferenceKind = 3;
        CollectLineReference();
    }
    return true;
}

void PrintNotes(RelationshipReportRun& run, bool spouseLine) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    page.RightLimit = Clamp16(std::int32_t{page.PrintWidth} - page.NotesIndent);
    std::int16_t written = 0;
    RecordNumber familyNotes = run.Family.NotesHead;
    RecordNumber personNotes = TextReports().NotesChainHead;
    if (spouseLine && familyNotes != 0) WriteNotesText(familyNotes, written);
    if (personNotes != 0) WriteNotesText(personNotes, written);
    if (!spouseLine && familyNotes != 0) WriteNotesText(familyNotes, written);
    TextReports().NotesChainHead = 0;
}

// The second line of a two-line report over the start of the line buffer, which it replaces
// whole when the buffer is shorter.
void PutSecondLine(std::string& line, const std::string& second) {
    if (line.size() < second.size()) {
        line = second;
        return;
    }
    std::copy(second.begin(), second.end(), line.begin());
}

// Steps 9 to 13 of a line: compose, write, notes, events.
void PrintLine(RelationshipReportRun& run, bool spouseLine) {
    SharedState& s = state();
    ComposeRelationshipLine(run);
    NoteFirstLine(run);
    if (!run.FreeFormat) {
        WriteReportLine();
        NoteFirstLine(run);
        if (run.TwoLines) {
            PutSecondLine(ReportRun().LineBuffer, run.SecondLine);
            WriteReportLine();
            run.SecondLine.assign(run.SecondLine.size(), ' ');
        }
    }
    const bool notes = s.ReportOptions.Comments != 0 && !run.PrintedBefore && !run.Repeat;
    if (notes) PrintNotes(run, spouseLine);
    // A line of columns went out whole above: with no notes after it, no text is pending and the
    // page stands as a write of the empty line leaves it.
    if (run.FreeFormat || notes) {
        WriteReportLine();
        NoteFirstLine(run);
    }
    if (!spouseLine && TextReports().EventsSwitch && TextReports().NextEventId != 0) {
        PrintRelationshipEvents(EventPart::Heading);
        ChainWalk events(ChainDataset::Misc);
        while (!AnsweredEsc() && events.Visit(TextReports().NextEventId))
            PrintRelationshipEvents(EventPart::Event);
    }
}

void Remember(RelationshipReportRun& run, std::int32_t person) {
    if (run.FirstPage == 0 || !KnownEntry(run, person)) return;
    run.PrintedPage[static_cast<std::size_t>(person)] = run.FirstPage;
    run.PrintedLine[static_cast<std::size_t>(person)] =
        static_cast<std::int32_t>(std::clamp<long long>(std::llround(run.FirstLine), 0,
                                                        std::numeric_limits<std::int32_t>::max()));
}

void PrintEntry(RelationshipReportRun& run) {
    SharedState& s = state();
    TextReportState& text = TextReports();
    const ReportOptionFlags& f = s.ReportOptions;
    RelationshipWorkState& work = RelationshipWork();
    const std::int32_t person = std::abs(std::int32_t{work.CurrentDescendantRecord.PersonId});
    text.MainPersonId = Clamp16(person);
    run.PersonLine = true;
    run.PrintedBefore = AppearancePage(run, person) != 0;
    run.Up = std::abs(std::int32_t{work.CurrentAncestorLevel.Generation});
    run.Down = std::max<std::int32_t>(work.CurrentDescendantLevel.Depth, 0);
    run.Rgl = run.Down - run.Up;
    if (!run.PrintedBefore || run.Down == 0) ++run.Sequence;
    const bool ancestorRecord =
        run.Kind == workrecord::kGenerationStart || run.Kind == workrecord::kGenerationMore;
    if (s.ReportPage.PageLineCount > 0 &&
        (f.BlankLines != 0 || (ancestorRecord && run.HasDescendants)))
        OutputReportLine();
    if (ancestorRecord) {
        run.PreviousLineage = run.Lineage;
        run.PreviousStoredId = run.StoredId;
        run.Lineage = work.CurrentAncestorRecord.Lineage;
        run.StoredId = work.CurrentAncestorRecord.PersonId;
    }
    run.Flags = work.CurrentDescendantRecord.Flags;
    run.NotByBlood = (run.Flags & 1) != 0 || (run.Flags & 4) != 0;
    ResetReferencePlace(run);
    PageState& page = s.ReportPage;
    References().CurrentReference.Code1 = static_cast<std::uint8_t>(run.Up);
    References().CurrentReference.Code2 = static_cast<std::uint8_t>(run.Down);
    page.ReferencePerson = Clamp16(person);
    page.ReferenceKind = 1;
    CollectLineReference();
    text.NotesChainHead = Store().CurrentPerson.NotesHead;
    text.NextEventId = Store().CurrentPerson.EventsHead;
    ReadVitals(run, run.Person);
    run.CurrentSpouse = 0;
    ClearFamilyTexts(run.Family);
    // Every read of a spouse gives the texts a person id: without one they are still blank.
    if (run.Spouse.Id != 0) ResetVitals(run.Spouse);
    if (run.Marriages) {
        text.NextFamilyId = Store().CurrentPerson.FirstFamily;
        if ((text.NextFamilyId != 0 || !run.HasDescendants) &&
            (run.FirstFamilyOnLine || !run.HasDescendants)) {
            FetchFamily(run, false);
        } else if (run.SpouseLines) {
            StackSpouseFamilies();
        }
    }
    run.RelationText.clear();
    if (f.Relationships != 0) {
        if (run.Down > 0 && run.PrintedBefore) {
            AssignAppearancePointer(run.RelationText, AppearancePage(run, person),
                                    AppearanceLine(run, person));
        } else {
            run.RelationText = run.RelationshipNames.Name(run.Person.Sex, Clamp16(-run.Up),
                                                          Clamp16(run.Rgl), s.RelationWords);
            if (run.MarkNotByBlood && run.NotByBlood) run.RelationText = "*" + run.RelationText;
        }
    }
    PrintLine(run, false);
    if (AnsweredEsc()) return;
    Remember(run, person);
    if (!run.SpouseLines || !run.HasDescendants || (run.Repeat && run.Down > 0)) return;
    ChainWalk families(ChainDataset::Misc);
    while (!AnsweredEsc() && families.Visit(text.NextFamilyId)) {
        run.Repeat = false;
        run.PrintedBefore = false;
        run.PersonLine = false;
        ResetReferencePlace(run);
        if (!FetchFamily(run, true)) break;
        PrintLine(run, true);
        if (run.CurrentSpouse != 0) Remember(run, run.CurrentSpouse);
        run.Spouse.DeathYear = 0;
        run.Spouse.DeathMonthDay = 0;
    }
}

void PrintPass(RelationshipReportRun& run) {
    SharedState& s = state();
    ShowMessage("XXXXM015");
    const std::size_t persons =
        static_cast<std::size_t>(std::max(DecodeRecordNumber(Store().NameHeader.PersonCount), 0)) +
        1;
    run.PrintedPage.assign(persons, 0);
    run.PrintedLine.assign(persons, 0);
    s.AnswerKey = 0;
    run.LastGeneration = -1;
    run.Repeat = false;
    run.Sequence = 0;
    run.CurrentSpouse = 0;
    run.PreviousLineage = 0;
    run.PreviousStoredId = 0;
    run.Lineage = 0;
    run.StoredId = 0;
    std::int16_t kind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    while (kind >= 1 && kind <= 8) {
        run.Kind = kind;
        PrintEntry(run);
        if (AnsweredEsc()) break;
        ReadRelationshipWorkRecord(WorkRecordRequest::Next, kind, position);
        run.Repeat = RelationshipWork().CurrentDescendantRecord.PersonId < 0;
    }
    CloseMessageWindow();
}

}  // namespace

std::int16_t AppearancePage(const RelationshipReportRun& run, std::int32_t person) {
    return KnownEntry(run, person) ? run.PrintedPage[static_cast<std::size_t>(person)] : 0;
}

std::int32_t AppearanceLine(const RelationshipReportRun& run, std::int32_t person) {
    return KnownEntry(run, person) ? run.PrintedLine[static_cast<std::size_t>(person)] : 0;
}

void PrintRelationshipReport(std::int16_t direction) {
    static constexpr const char* kCodes[] = {"", "ARPT", "DRPT", "RRPT"};
    if (direction < 1 || direction > 3) return;
    if (!OpenRelationshipReportData(kCodes[direction], direction)) return;
    SharedState& s = state();
    // The run's state lives for the run; every step takes it.
    RelationshipReportRun run;
    run.Direction = direction;
    run.HasDescendants = RelationshipWork().WorkHeader.HighestDepth > 0;
    s.MessageVars.SUBJECT = RTrim(FormatPersonName(1));
    if (AskQuestions(run)) {
        LayoutRelationshipColumns();
        if (s.LastStatus == -1) {
            OpenReportOutput();
            if (s.LastStatus == -1) {
                SetUpRun(run);
                BuildRelationshipColumnHeading(run.Scale.BeginYear, run.Scale.EndYear);
                RunReportPasses([&run] { PrintPass(run); });
            }
        }
    }
    CloseRelationshipReportData();
}

}  // namespace jqv
