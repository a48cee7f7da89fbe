// The generation summaries ASUM, DSUM and RSUM: one walk of the relationship work file counts
// persons, sexes, parents, repeats, dates, places, ages and marriages per relative generation
// level, printed as one row per generation (with, for ancestors and relatives, a list of the
// persons who lack a parent) or as a table with one row per counter.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/DateTexts.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/RelationshipNames.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/CalculatorFields.h"
#include "relations/LineageNumberText.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportTexts.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/FlowingText.h"
#include "reports/RelationshipHelpers.h"
#include "reports/RelationshipReportData.h"
#include "reports/RelationshipReportProgram.h"
#include "reports/SummaryColumns.h"
#include "reports/TextReportState.h"
#include "store/ChainWalk.h"
#include "store/MiscRecords.h"
#include "store/PersonTexts.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace sumslot;

// The counters of one generation, in this order; the record after the last generation holds
// the totals. Counts are 32-bit: with repeats counted a collapsed pedigree passes 32,767.
enum Counter : std::size_t {
    kLevelValue,
    kMinusUp,
    kPersonCount,
    kMaleCount,
    kFemaleCount,
    kLineCount,
    kDuplicateCount,
    kNoParentCount,
    kOneParentCount,
    kBirthYearCount,
    kBirthPlaceCount,
    kFirstBirthYear,
    kLastBirthYear,
    kMarriedCount,
    kMarriageCount,
    kDatedMarriageCount,
    kPlacedMarriageCount,
    kFirstMarriageYear,
    kLastMarriageYear,
    kDeathCount,
    kDeathYearCount,
    kDeathPlaceCount,
    kFirstDeathYear,
    kLastDeathYear,
    kYoungestAge,
    kOldestAge,
    kCounterCount
};
using GenerationCounterRecord = std::array<std::int32_t, kCounterCount>;

bool IsSmallest(std::size_t c) {
    return c == kFirstBirthYear || c == kFirstMarriageYear || c == kFirstDeathYear ||
           c == kYoungestAge;
}
bool IsLargest(std::size_t c) {
    return c == kLastBirthYear || c == kLastMarriageYear || c == kLastDeathYear || c == kOldestAge;
}

// The counter a slot shows.
std::size_t CounterOf(std::int16_t slot) {
    switch (slot) {
        case kPersons:
            return kPersonCount;
        case kLines:
            return kLineCount;
        case kDuplicates:
            return kDuplicateCount;
        case kNoParents:
            return kNoParentCount;
        case kMales:
            return kMaleCount;
        case kFemales:
            return kFemaleCount;
        case kOneParent:
            return kOneParentCount;
        default:
            return slot >= kBirthYears && slot <= kOldest ? static_cast<std::size_t>(slot)
                                                          : kCounterCount;
    }
}

// A year slot shows its year only when the generation has such years; the count it needs.
std::size_t YearCountOf(std::int16_t slot) {
    switch (slot) {
        case kFirstBirth:
        case kLastBirth:
            return kBirthYearCount;
        case kFirstMarriage:
        case kLastMarriage:
            return kDatedMarriageCount;
        case kFirstDeath:
        case kLastDeath:
            return kDeathYearCount;
        default:
            return kCounterCount;
    }
}

struct SummaryRun {
    std::int16_t Direction = 0;
    bool TableForm = false;
    SummaryOptions Options;
    std::int32_t Ancestors = 0;    // the highest ancestor generation
    std::int32_t Generations = 0;  // G: records 0 to G - 1, the totals in G
    std::int32_t LineageWidth = 0;
    std::string TotalText;
    std::vector<GenerationCounterRecord> Counters;
    bool Counted = false;
    // The list of persons without parents: the group of the generations up being walked.
    std::int32_t GroupMinusUp = 0;
    std::int32_t GroupLevel = 0;
    bool FirstLine = true;
    // The room the vital texts of each counted person are read into, kept from person to person.
    std::string NoText, BirthPlace, DeathPlace;
};

std::int16_t Sixteen(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(value, -32768, 32767));
}

std::string Count(std::int32_t value, std::int32_t width) {
    return PadLeft(FormatLong(value), width, ' ');
}

std::string LevelText(std::int32_t level) {
    return FormatLong(level);
}

std::string RelationshipText(std::int32_t minusUp, std::int32_t level) {
    return RTrim(
        FormatRelationshipName("M", "*", Sixteen(minusUp), Sixteen(level), state().RelationWords));
}

std::size_t PositionOf(std::int16_t slot) {
    for (std::size_t p = 1; p <= PositionCount(); ++p)
        if (SlotAt(p) == slot) return p;
    return 0;
}

char GenderCode(std::size_t entry) {
    const std::vector<std::string>& codes = state().Tables.GenderCodes;
    return entry < codes.size() && !codes[entry].empty() ? codes[entry][0] : '\0';
}

void Smallest(std::int32_t& field, std::int32_t value) {
    if (field == 0 || value < field) field = value;
}
void Largest(std::int32_t& field, std::int32_t value) {
    field = std::max(field, value);
}

// The value of a slot in a counter record as the row or cell prints it; empty for a year the
// generation does not have.
std::string SlotValue(const GenerationCounterRecord& record, std::int16_t slot,
                      std::int32_t width) {
    const std::size_t counter = CounterOf(slot);
    if (counter >= kCounterCount) return {};
    const std::size_t years = YearCountOf(slot);
    if (years < kCounterCount) {
        if (record[years] <= 0) return {};
        return FormatUnsignedZeroPadded(Sixteen(record[counter]), Sixteen(width));
    }
    return Count(record[counter], width);
}

// "*" after the persons when some of them have neither sex code.
bool SomeWithoutSex(const GenerationCounterRecord& record) {
    return std::int64_t{record[kMaleCount]} + record[kFemaleCount] < record[kPersonCount];
}

void PrintDetailRow(SummaryRun& run, std::size_t index, bool totals) {
    // A group of a damaged file may begin at a level outside the header's generations.
    if (index >= run.Counters.size()) return;
    const GenerationCounterRecord& record = run.Counters[index];
    std::string& line = ReportRun().LineBuffer;
    const std::int32_t level = static_cast<std::int32_t>(index) - run.Ancestors;
    for (std::size_t p = 1; p <= PositionCount(); ++p) {
        if (!PositionTakesRoom(p)) continue;
        const std::int16_t slot = SlotAt(p);
        const std::int32_t width = SlotWidth(static_cast<std::size_t>(slot));
        const std::int32_t start = PositionStart(p);
        if (slot == kLevel || slot == kRelationship) {
            if (totals) {
                if (slot == kLevel) PutText(line, start, run.TotalText);
                continue;
            }
            if (!run.FirstLine) continue;
            if (slot == kLevel) {
                PutText(line, start, PadLeft(LevelText(level), width, ' '));
            } else {
                const std::int32_t minusUp =
                    record[kPersonCount] > 0 ? record[kMinusUp] : std::min(level, 0);
                PutText(line, start,
                        Fit(RelationshipText(minusUp, level),
                            static_cast<std::size_t>(std::max(width, 0))));
            }
            continue;
        }
        PutText(line, start, SlotValue(record, slot, width));
        if (slot == kPersons && SomeWithoutSex(record)) PutText(line, start + width, "*");
    }
    WriteReportLine();
}

// The text of a list line from its first column up to the name: for ASUM the lineage number
// right-aligned after "Lineage: ", then the RELID in 12 characters, the parents' ids or "NO
// Parents" and the birth and death years, each at its place, and the blanks up to the name's
// column (further on after a year of more than four digits).
std::string ListLineLead(const SummaryRun& run, std::int16_t storedId) {
    std::string text;
    if (run.Direction == 1) {
        const std::string lineage =
            " " + LineageNumberText(RelationshipWork().CurrentAncestorRecord.Lineage);
        text = "Lineage: " + PadLeft(lineage, run.LineageWidth, ' ') + "  ";
    }
    const std::size_t u = text.size();
    const PersonRecord& p = Store().CurrentPerson;
    text += Fit("RELID: " + SignedNumberText(storedId), 12) + " ";
    if (p.Father != 0 || p.Mother != 0) {
        text += Fit("FID: " + FormatLong(RecordNumberOf(p.Father)), 10) + " ";
        text += Fit("MID: " + FormatLong(RecordNumberOf(p.Mother)), 10) + " ";
    } else {
        text += Fit("NO Parents", 22);
    }
    std::string years = p.BirthYear > 0 ? FormatUnsignedZeroPadded(p.BirthYear, 4) : "    ";
    years += "-";
    // 9999 says the person died at a date not recorded: no year to show.
    if (p.DeathYear > 0 && p.DeathYear != 9999) years += FormatUnsignedZeroPadded(p.DeathYear, 4);
    text += Fit(years, std::max<std::size_t>(years.size() + 2, 11));
    text.resize(std::max(text.size(), u + 46), ' ');
    return text;
}

// The list line of a person without one or both parents who has children.
void PrintListLine(SummaryRun& run, std::int16_t storedId) {
    SharedState& s = state();
    std::string& line = ReportRun().LineBuffer;
    const bool relationship = s.ReportOptions.Relationships != 0;
    if (run.FirstLine) {
        const std::size_t levelAt = PositionOf(kLevel);
        PutText(line, PositionStart(levelAt),
                PadLeft(LevelText(run.GroupLevel), SlotWidth(kLevel), ' '));
        if (relationship) {
            PutText(line, PositionStart(PositionOf(kRelationship)),
                    Fit(RelationshipText(run.GroupMinusUp, run.GroupLevel),
                        static_cast<std::size_t>(std::max(SlotWidth(kRelationship), 0))));
        }
        WriteReportLine();
        run.FirstLine = false;
    }
    const std::size_t after = relationship ? 3 : 2;
    std::int64_t u = std::int64_t{PositionStart(after)} + SlotWidth(after) + 2;
    if (run.Direction == 1) u -= run.LineageWidth;
    const std::string lead = ListLineLead(run, storedId);
    const std::string name = RTrim(Fit(FormatPersonName(0), 52));
    const auto length = static_cast<std::int64_t>(lead.size() + name.size());
    PageState& page = s.ReportPage;
    // Every list line begins further left when a line with a name of the whole 52 characters
    // would pass the print width; a line that still does not fit (a deep pedigree's lineage
    // number, a long name) wraps at its blanks under its RELID, its name kept whole, rather than
    // widen the summary.
    const std::int64_t reserved = SummaryListLineLength(run.Direction);
    u = std::max<std::int64_t>(1, std::min<std::int64_t>(u, page.PrintWidth - reserved + 1));
    if (u + length - 1 <= page.PrintWidth) {
        PutText(line, u, lead + name);
        WriteReportLine();
        return;
    }
    const std::int16_t keptIndent = page.IndentColumn;
    page.CurrentColumn = Clamp16(u);
    page.IndentColumn = Clamp16(u + (run.Direction == 1 ? run.LineageWidth + 11 : 0));
    page.RightLimit = page.PrintWidth;
    WriteWrapped(lead);
    // The name is not broken: it goes whole onto the next line when the rest has no room.
    SetWrapText("  " + name);
    WriteUnbrokenText();
    WriteReportLine();
    page.IndentColumn = keptIndent;
}

// The marriages of the current person along the person's family chain.
void CountMarriages(GenerationCounterRecord& record, RecordNumber person,
                    RecordNumber firstFamily) {
    if (firstFamily == 0) return;
    ++record[kMarriedCount];
    RecordNumber family = firstFamily;
    for (ChainWalk families(ChainDataset::Misc); families.Visit(family);) {
        if (!ReadFamilyRecord(family)) break;
        const FamilyRecord& f = Store().CurrentFamily;
        ++record[kMarriageCount];
        if (f.MarriageYear > 0) {
            ++record[kDatedMarriageCount];
            Smallest(record[kFirstMarriageYear], f.MarriageYear);
            Largest(record[kLastMarriageYear], f.MarriageYear);
        }
        if (f.PlaceRecord != 0) ++record[kPlacedMarriageCount];
        family = NextFamilyOf(person);
    }
}

// What the counters take from the person's record, before the marriages are counted: they read
// the person's families, and the list line reads further records.
struct CountedPerson {
    RecordNumber Father = 0;
    RecordNumber Mother = 0;
    RecordNumber FirstChild = 0;
    RecordNumber FirstFamily = 0;
    char Sex = ' ';
    std::int16_t BirthYear = 0;
    std::int16_t BirthMonthDay = 0;
    std::int16_t DeathYear = 0;
    std::int16_t DeathMonthDay = 0;
};

CountedPerson CountedPersonOf(const PersonRecord& p) {
    return {.Father = p.Father,
            .Mother = p.Mother,
            .FirstChild = p.FirstChild,
            .FirstFamily = p.FirstFamily,
            .Sex = p.Sex,
            .BirthYear = p.BirthYear,
            .BirthMonthDay = p.BirthMonthDay,
            .DeathYear = p.DeathYear,
            .DeathMonthDay = p.DeathMonthDay};
}

std::int32_t AgeAtDeath(const CountedPerson& p) {
    const std::string text =
        ComputeAgeText(p.BirthMonthDay, p.BirthYear, p.DeathMonthDay, p.DeathYear);
    const std::string trimmed = RTrim(LTrim(text));
    if (trimmed.empty() ||
        !std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::atoi(trimmed.c_str());
}

void CountRecord(SummaryRun& run, std::int16_t kind, std::int16_t storedId, std::int32_t minusUp,
                 std::int32_t level) {
    const SummaryOptions& o = run.Options;
    const RelationshipWorkState& work = RelationshipWork();
    const bool severalRecords = storedId < 0 || work.CurrentDescendantRecord.NextOccurrence != 0;
    if (!(storedId > 0 || (o.Duplicates && severalRecords))) return;
    const std::int32_t index = level + run.Ancestors;
    if (index < 0 || index >= run.Generations) return;
    const RecordNumber person = EncodeRecordNumber(std::abs(std::int32_t{storedId}));
    // A person who could not be read was reported by the store; the record is skipped.
    if (Store().CurrentPerson.OwnId != person) return;
    GenerationCounterRecord& record = run.Counters[static_cast<std::size_t>(index)];
    record[kLevelValue] = level;
    record[kMinusUp] = minusUp;
    // The dates completed from the BIRTH, BAPTISM, DEATH and BURIAL events, as the places are:
    // a baptism that gives a birth place gives its year too. The places are read with PLCT only.
    std::string& none = run.NoText;
    none.clear();
    run.BirthPlace.assign(o.Places ? kLongPlaceWidth : 0, ' ');
    run.DeathPlace.assign(o.Places ? kLongPlaceWidth : 0, ' ');
    FormatVitalEvents(none, run.BirthPlace, none, run.DeathPlace, none);
    if (o.Places) {
        if (!RTrim(Store().BirthPlaceText).empty()) ++record[kBirthPlaceCount];
        if (!RTrim(Store().DeathPlaceText).empty()) ++record[kDeathPlaceCount];
    }
    const CountedPerson p = CountedPersonOf(Store().CurrentPerson);
    if (p.BirthYear > 0) {
        ++record[kBirthYearCount];
        Smallest(record[kFirstBirthYear], p.BirthYear);
        Largest(record[kLastBirthYear], p.BirthYear);
    }
    const bool deathDated = p.DeathYear > 0 && p.DeathYear < 9999;
    if (p.DeathYear > 0) {
        ++record[kDeathCount];
        if (deathDated) {
            ++record[kDeathYearCount];
            Smallest(record[kFirstDeathYear], p.DeathYear);
            Largest(record[kLastDeathYear], p.DeathYear);
        }
    }
    if (o.Ages && deathDated) {
        const std::int32_t age = AgeAtDeath(p);
        if (age > 0) {
            Smallest(record[kYoungestAge], age);
            Largest(record[kOldestAge], age);
        }
    }
    if (o.Marriages) CountMarriages(record, person, p.FirstFamily);
    const bool father = p.Father != 0;
    const bool mother = p.Mother != 0;
    bool listed = false;
    if (father != mother && o.OneParent) {
        ++record[kOneParentCount];
        listed = true;
    } else if (!father && !mother && o.NoParents) {
        ++record[kNoParentCount];
        listed = true;
    }
    if (listed && o.ListPersons && p.FirstChild != 0) PrintListLine(run, storedId);
    if (o.Duplicates && severalRecords) ++record[kDuplicateCount];
    if (o.Lines) {
        if (kind == workrecord::kGenerationStart)
            record[kLineCount] += static_cast<std::uint16_t>(work.CurrentAncestorLevel.Records);
        else if (kind == workrecord::kDepthStart)
            record[kLineCount] += static_cast<std::uint16_t>(work.CurrentDescendantLevel.Records);
    }
    ++record[kPersonCount];
    if (p.Sex == GenderCode(1) && p.Sex != '\0')
        ++record[kMaleCount];
    else if (p.Sex == GenderCode(2) && p.Sex != '\0')
        ++record[kFemaleCount];
}

void SumTotals(SummaryRun& run) {
    const auto g = static_cast<std::size_t>(run.Generations);
    GenerationCounterRecord totals{};
    for (std::size_t i = 0; i < g; ++i) {
        const GenerationCounterRecord& r = run.Counters[i];
        for (std::size_t c = kPersonCount; c < kCounterCount; ++c) {
            if (IsSmallest(c)) {
                if (r[c] != 0) Smallest(totals[c], r[c]);
            } else if (IsLargest(c)) {
                Largest(totals[c], r[c]);
            } else {
                totals[c] += r[c];
            }
        }
    }
    run.Counters[g] = totals;
}

// The walk: the counters start afresh; with the list of persons the rows come out at each
// change of the generations up, each for the level at which its group began.
void CountWalk(SummaryRun& run) {
    run.Counters.assign(static_cast<std::size_t>(run.Generations) + 1, GenerationCounterRecord{});
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.Options = static_cast<std::uint8_t>((header.Options & ~3u) | kOrderGenerations);
    run.GroupMinusUp = 0;
    run.GroupLevel = 0;
    run.FirstLine = true;
    const bool list = run.Options.ListPersons;
    std::int16_t kind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    while (kind >= 1 && kind <= 8) {
        const RelationshipWorkState& work = RelationshipWork();
        const std::int16_t storedId = work.CurrentDescendantRecord.PersonId;
        const std::int32_t minusUp = -std::abs(std::int32_t{work.CurrentAncestorLevel.Generation});
        const std::int32_t level =
            std::max<std::int32_t>(work.CurrentDescendantLevel.Depth, 0) + minusUp;
        if (list && minusUp != run.GroupMinusUp) {
            PrintDetailRow(run, static_cast<std::size_t>(run.GroupLevel + run.Ancestors), false);
            run.GroupMinusUp = minusUp;
            run.GroupLevel = level;
            run.FirstLine = true;
        }
        CountRecord(run, kind, storedId, minusUp, level);
        if (AnsweredEsc()) break;
        ReadRelationshipWorkRecord(WorkRecordRequest::Next, kind, position);
    }
    SumTotals(run);
}

void PrintDetailForm(SummaryRun& run) {
    CountWalk(run);
    if (AnsweredEsc()) return;
    if (run.Options.ListPersons) {
        PrintDetailRow(run, static_cast<std::size_t>(run.GroupLevel + run.Ancestors), false);
    } else {
        run.FirstLine = true;
        for (std::int32_t i = 0; i < run.Generations && !AnsweredEsc(); ++i)
            PrintDetailRow(run, static_cast<std::size_t>(i), false);
    }
    OutputReportLine();
    PrintDetailRow(run, static_cast<std::size_t>(run.Generations), true);
}

void PrintTableForm(SummaryRun& run) {
    if (!run.Counted) {
        CountWalk(run);
        run.Counted = true;
    }
    SumTotals(run);
    std::string& line = ReportRun().LineBuffer;
    for (std::size_t p = 3; p <= PositionCount() && !AnsweredEsc(); ++p) {
        const std::int16_t slot = SlotAt(p);
        if (slot < 1) continue;
        PutText(line, 1, ReportRun().ReportLabelText[static_cast<std::size_t>(slot)]);
        const std::int32_t width = SlotWidth(static_cast<std::size_t>(slot));
        for (std::int32_t k = 0; k <= run.Generations; ++k) {
            const GenerationCounterRecord& record = run.Counters[static_cast<std::size_t>(k)];
            const std::string value = SlotValue(record, slot, width);
            const std::int64_t end = SummaryTableColumnEnd(k);
            PutText(line, end - static_cast<std::int64_t>(value.size()) + 1, value);
            if (slot == kPersons && SomeWithoutSex(record)) PutText(line, end + 1, "*");
        }
        WriteReportLine();
    }
}

void PrintPass(SummaryRun& run) {
    ShowMessage("XXXXM015");
    state().AnswerKey = 0;
    if (run.TableForm)
        PrintTableForm(run);
    else
        PrintDetailForm(run);
    CloseMessageWindow();
}

bool AskForm(SummaryRun& run) {
    SharedState& s = state();
    s.AnswerKey = 0;
    ShowMessage("RELRM018");
    if (AnsweredEsc()) return false;
    run.TableForm = s.AnswerKey == '2';
    TextReports().SummaryTableOnly = run.TableForm ? -1 : 0;
    return true;
}

}  // namespace

void PrintGenerationSummary(std::int16_t direction) {
    static constexpr const char* kCodes[] = {"", "ASUM", "DSUM", "RSUM"};
    if (direction < 1 || direction > 3) return;
    SharedState& s = state();
    if (!OpenRelationshipReportData(kCodes[direction], direction)) return;
    {
        SummaryRun run;
        run.Direction = direction;
        const RelWorkHeader& header = RelationshipWork().WorkHeader;
        run.Ancestors = header.HighestGeneration;
        if (AskForm(run)) {
            s.MessageVars.SUBJECT = RTrim(FormatPersonName(1));
            run.Options = ReadSummaryOptions(direction, run.TableForm);
            run.LineageWidth = SummaryLineageWidth(direction);
            run.Generations = SummaryGenerationCount();
            if (!run.TableForm) run.TotalText = FieldLabelVariant(FindReportField("08001"), 'L');
            LayoutSummaryColumns();
            if (s.LastStatus == -1) {
                const std::size_t length = ReportRun().LineBuffer.size();
                OpenReportOutput();
                if (s.LastStatus == -1) {
                    std::string& line = ReportRun().LineBuffer;
                    line.assign(std::max(length, line.size()), ' ');
                    BuildSummaryHeading();
                    RunRelationshipPasses([&run] { PrintPass(run); });
                }
            }
        }
    }
    CloseRelationshipReportData();
}

}  // namespace jqv
