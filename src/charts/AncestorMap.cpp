// The ancestor map: every ancestor of a relationship work file's base person as one indented
// tree, read in order from the father's branch through the person to the mother's branch, three
// columns a generation, with line symbols joining each person to the parents.

#include <algorithm>
#include <cmath>
#include <vector>

#include "charts/AncestorChartProgram.h"
#include "charts/AncestorChartState.h"
#include "charts/AncestorWorkRecords.h"
#include "charts/ChartNumbers.h"
#include "core/CutNumbers.h"
#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "relations/RelationshipWorkFile.h"
#include "relations/RelationshipWorkReader.h"
#include "relations/RelationshipWorkRecords.h"
#include "relations/RelationshipWorkState.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportTexts.h"
#include "reports/ColumnModel.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The map works each number out exactly from the tree, for every generation a work file holds.
constexpr std::int16_t kMappedGenerations = kLargestMaxGL;
constexpr std::size_t kLabelSlots = 12;
constexpr std::size_t kBirthLabel = 5;
constexpr std::size_t kDeathLabel = 11;
constexpr const char* kLabelKeys[kLabelSlots + 1] = {"",      "07011", "01020", "01010", "01016",
                                                     "01030", "01032", "02011", "02020", "02021",
                                                     "02015", "01040", "01042"};

struct MapOptions {
    bool Numbers = false;
    bool Ids = false;
    bool Dates = false;
    bool Places = false;
    std::int16_t Lines = 1;
    bool BlankLine = false;
    bool Age = false;
    std::string SameAs, AtAge, BirthLabel, DeathLabel;
};

MapOptions ReadMapOptions() {
    SharedState& s = state();
    MapOptions o;
    o.Numbers = GetReportOption("ALIN") == 1;
    o.Ids = GetReportOption("PRID") == 1;
    o.Dates = GetReportOption("PDTE") == 1;
    o.Places = GetReportOption("PPLC") == 1;
    o.Lines = std::clamp<std::int16_t>(GetReportOption("NDLN"), 1, 3);
    o.BlankLine = GetReportOption("BLKL") == 1;
    o.Age = s.ReportOptions.Age > 0;
    o.SameAs = RTrim(ReportTextAt(FindReportText("SAMEAS")));
    o.AtAge = RTrim(ReportTextAt(FindReportText("ATAGE")));
    const std::vector<std::string>& labels = ReportRun().ReportLabelText;
    o.BirthLabel = kBirthLabel < labels.size() ? RTrim(labels[kBirthLabel]) : "";
    o.DeathLabel = kDeathLabel < labels.size() ? RTrim(labels[kDeathLabel]) : "";
    return o;
}

char Symbol(int number) {
    const std::string& symbols = AncestorChart().LineSymbols;
    return static_cast<std::size_t>(number) < symbols.size()
               ? symbols[static_cast<std::size_t>(number)]
               : ' ';
}

// One generation's records: they lie one after the other from First.
struct GenerationCursor {
    std::int64_t First = 0;
    std::int32_t Count = 0;
    std::int32_t Next = 0;  // index of the record at the cursor
    RelAncestorRecord Record;
    AhnentafelNumber Number;  // the record's, from the tree
    bool Valid = false;
};

struct MapWalk {
    MapOptions Options;
    std::vector<GenerationCursor> Cursors;  // generations 0 to the last shown, and one more
    // The line being built, as wide as the map prints: the print width the width check left.
    std::size_t Width = 1;
    std::string Line;
    std::int32_t PersonCount = 0;
    AncestorNumbers Numbers;
};

void LoadCursor(MapWalk& w, GenerationCursor& c) {
    c.Valid = false;
    if (c.Next >= c.Count) return;
    const std::int64_t position = c.First + std::int64_t{c.Next} * kRelAncestorRecordSize;
    try {
        c.Record = ReadAncestorRecordAt(position);
        c.Valid = true;
    } catch (const RunTimeError& error) {
        ReportWorkFileDamage(error);
        c.Count = c.Next;
        return;
    }
    c.Number = w.Numbers.Of(position, c.Record);
}

void Advance(MapWalk& w, GenerationCursor& c) {
    ++c.Next;
    LoadCursor(w, c);
}

bool OnNumber(const MapWalk& w, std::size_t g, const AhnentafelNumber& number) {
    return g < w.Cursors.size() && w.Cursors[g].Valid && w.Cursors[g].Number == number;
}

bool HasRecord(const MapWalk& w, std::size_t g) {
    return g < w.Cursors.size() && w.Cursors[g].Valid;
}

// Generation cursors from the chain of generation-level records, generations 0 to last.
void SetCursors(MapWalk& w, std::int16_t last) {
    w.Cursors.assign(static_cast<std::size_t>(last) + 2, GenerationCursor{});
    w.Cursors[0].First = kBaseRecordPosition;
    w.Cursors[0].Count = 1;
    try {
        RelGenLevelRecord level = ReadLevelRecordAt(kBaseLevelPosition);
        for (std::int16_t g = 1; g <= last && level.Next != 0; ++g) {
            level = ReadLevelRecordAt(level.Next);
            if (level.Generation != g) break;
            w.Cursors[static_cast<std::size_t>(g)].First = level.First;
            w.Cursors[static_cast<std::size_t>(g)].Count = std::max<std::int32_t>(level.Records, 0);
        }
    } catch (const RunTimeError& error) {
        // The generations read so far are mapped.
        ReportWorkFileDamage(error);
    }
    for (GenerationCursor& c : w.Cursors)
        LoadCursor(w, c);
}

// Text from the column on; what runs past the map's width is cut there, a cut number marked.
void Put(std::string& line, std::size_t column, std::string_view text) {
    if (column < 1 || column > line.size()) return;
    const std::size_t from = column - 1;
    const std::string shown = CutToWidth(text, line.size() - from);
    line.replace(from, shown.size(), shown);
}

void BlankFrom(std::string& line, std::size_t column) {
    if (column >= 1 && column <= line.size())
        std::fill(line.begin() + static_cast<std::ptrdiff_t>(column - 1), line.end(), ' ');
}

void WriteMapLine(const std::string& line) {
    std::string& buffer = ReportRun().LineBuffer;
    const std::size_t n = std::min(buffer.size(), line.size());
    buffer.replace(0, n, line, 0, n);
    WriteReportLine();
}

bool IsFather(const RelAncestorRecord& r, const AhnentafelNumber& number) {
    if ((r.Flags & kFatherRecord) != 0) return true;
    if ((r.Flags & kMotherRecord) != 0) return false;
    return AhnentafelParity(number) == 0;
}

// The data items of one kind (birth or death): ",label value" and ", place".
std::string EventItems(const MapOptions& o, const std::string& label, const std::string& date,
                       const std::string& place, bool& written) {
    std::string items;
    const auto labelled = [&label](const std::string& value) {
        const bool dot = !label.empty() && label.back() == '.';
        return "," + label + (dot ? "" : " ") + Trim(value);
    };
    written = false;
    if (o.Dates && !Trim(date).empty()) {
        items += labelled(date);
        written = true;
    }
    if (o.Places && !Trim(place).empty()) {
        items += written ? ", " + Trim(place) : labelled(place);
        written = true;
    }
    return RTrim(items);
}

void PrintPerson(MapWalk& w, std::size_t g) {
    SharedState& s = state();
    const MapOptions& o = w.Options;
    const RelAncestorRecord record = w.Cursors[g].Record;
    const AhnentafelNumber number = w.Cursors[g].Number;
    const std::int32_t id = std::abs(record.PersonId);
    const bool repeated = record.PersonId < 0;
    const std::size_t column = 3 * g + 1;
    std::string& line = w.Line;
    BlankFrom(line, column);
    const bool known = id >= 1 && id <= w.PersonCount;
    const bool read = known && ReadPersonRecord(static_cast<RecordNumber>(id));
    const PersonRecord person = read ? Store().CurrentPerson : PersonRecord{};
    const bool father = IsFather(record, number);
    Put(line, column, std::string(1, g == 0 ? ' ' : Symbol(father ? 4 : 5)));
    Put(line, column + 1, std::string(2, Symbol(1)));
    const bool parents = person.Father != 0 || person.Mother != 0;
    Put(line, column + 3, std::string(1, Symbol(parents ? 2 : 1)));
    if (o.Numbers) Put(line, column + 4, AhnentafelNumberText(number));
    const std::size_t pair = line.find("  ", column - 1);
    const std::size_t mark = pair == std::string::npos ? line.size() : pair + 1;
    const std::int16_t code = record.Flags & kLinkCodeBits;
    if (code % 2 == 1) Put(line, mark, "*");
    if (code == 2) Put(line, mark, "?");
    std::string text;
    if (o.Ids) text += "(" + Decimal(id) + ")";
    std::string birth;
    std::string death;
    if (read) {
        text += RTrim(FormatPersonName(kNameStyleReport));
        std::string bd(12, ' '), bp(41, ' '), dd(12, ' '), dp(41, ' '), age(3, ' ');
        FormatVitalEvents(bd, bp, dd, dp, age);
        if (!repeated) {
            bool birthWritten = false;
            bool deathWritten = false;
            birth = EventItems(o, o.BirthLabel, bd, bp, birthWritten);
            death = EventItems(o, o.DeathLabel, dd, dp, deathWritten);
            const std::string a = Trim(age);
            if (o.Age && deathWritten && !a.empty() && a != "??") death += " " + o.AtAge + " " + a;
        }
    }
    if (repeated) {
        AhnentafelNumber previous = AhnentafelNumber::Exact(0);
        try {
            if (record.PreviousOccurrence != 0)
                previous = w.Numbers.Of(record.PreviousOccurrence,
                                        ReadAncestorRecordAt(record.PreviousOccurrence));
        } catch (const RunTimeError& error) {
            ReportWorkFileDamage(error);
        }
        text += " (" + o.SameAs + AhnentafelNumberText(previous) + ")";
    }
    if (s.ReportOptions.ReportReferences != 0 && known) {
        PageState& page = s.ReportPage;
        page.ReferencePerson = static_cast<std::int16_t>(id);
        page.ReferenceKind = 1;
        // The generation goes with the line's reference when the line is written.
        References().CurrentReference.Code1 = static_cast<std::uint8_t>(g);
        References().CurrentReference.Code2 = 0;
        CollectLineReference();
    }
    std::vector<std::string> dataLines;
    if (o.Lines == 1) {
        text += birth + death;
    } else if (o.Lines == 2) {
        dataLines.push_back(birth + death);
    } else {
        dataLines.push_back(birth);
        dataLines.push_back(death);
    }
    Put(line, mark + 1, text);
    WriteMapLine(line);
    const bool mother = !repeated && person.Mother != 0;
    const auto verticals = [&] {
        BlankFrom(line, column);
        if (g > 0 && father) Put(line, column, std::string(1, Symbol(3)));
        if ((o.Lines > 1 || o.BlankLine) && mother)
            Put(line, column + 3, std::string(1, Symbol(3)));
    };
    verticals();
    for (const std::string& data : dataLines) {
        if (data.empty()) continue;
        std::string withBlank = data;
        withBlank[0] = ' ';
        Put(line, mark, withBlank);
        WriteMapLine(line);
        verticals();
    }
    if (o.BlankLine) WriteMapLine(line);
}

void WalkMap(MapWalk& w) {
    std::int64_t total = 0;
    for (const GenerationCursor& c : w.Cursors)
        total += c.Count;
    std::size_t g = 0;
    AhnentafelNumber n = AhnentafelNumber::Exact(1);
    for (std::int64_t printed = 0; printed <= total && HasRecord(w, g); ++printed) {
        while (OnNumber(w, g + 1, n.Parent(false))) {
            ++g;
            n = n.Parent(false);
        }
        PrintPerson(w, g);
        if (AnsweredEsc()) return;
        Advance(w, w.Cursors[g]);
        const bool toMother = OnNumber(w, g + 1, n.Parent(true));
        if (toMother || (!HasRecord(w, g) && HasRecord(w, g + 1))) {
            Put(w.Line, 3 * g + 4, std::string(1, Symbol(3)));
            n = toMother ? n.Parent(true) : w.Cursors[g + 1].Number;
            ++g;
            continue;
        }
        while (g > 0 && (!HasRecord(w, g) || w.Cursors[g].Number > n)) {
            --g;
            n = n.Child();
        }
        if (!HasRecord(w, g)) return;
        n = w.Cursors[g].Number;
    }
}

void MapPass(MapWalk& w, std::int16_t last) {
    SharedState& s = state();
    std::int16_t kind = 0;
    std::int32_t position = 0;
    ReadRelationshipWorkRecord(WorkRecordRequest::Base, kind, position);
    if (kind == workrecord::kFailure) return;
    s.MessageVars.SUBJECT = RTrim(FormatPersonName(kNameGivenFirst));
    s.AnswerKey = 0;
    w.Line.assign(w.Width, ' ');
    SetCursors(w, last);
    WalkMap(w);
}

}  // namespace

void LoadAncestorMapLabels() {
    SharedState& s = state();
    const bool numbers = GetReportOption("ALIN") == 1;
    std::int16_t minName = GetReportOption("MINM");
    if (minName <= 0) minName = 35;
    const std::int16_t lines = std::clamp<std::int16_t>(GetReportOption("NDLN"), 1, 3);
    const std::int64_t h = std::clamp<std::int64_t>(RelationshipWork().WorkHeader.HighestGeneration,
                                                    0, kMappedGenerations);
    ResetLabelSlots(kLabelSlots);
    for (std::size_t slot = 1; slot <= kLabelSlots; ++slot)
        LoadLabelSlot(slot, kLabelKeys[slot], 'A');
    std::int64_t needed = 3 * h + 3;
    if (numbers)
        needed += static_cast<std::int64_t>(
            AhnentafelNumberText(AhnentafelNumber::Exact(PowerOfTwoBits(static_cast<int>(h))))
                .size());
    if (lines == 3)
        needed += 50;
    else if (lines == 2)
        needed += 75;
    else
        needed += minName + SlotLabelLength(kBirthLabel) + SlotLabelLength(kDeathLabel) + 50;
    needed -= 1;
    PageState& page = s.ReportPage;
    const std::int64_t margins = std::int64_t{page.InsideMarginChars} + page.OutsideMarginChars;
    const std::int64_t available =
        page.PrintWidth > 0 ? page.PrintWidth : s.ReportOutput.PageWidth - margins;
    if (available < needed) {
        s.MessageVars.NVAR[1] = static_cast<std::int32_t>(available + margins);
        s.MessageVars.NVAR[2] = static_cast<std::int32_t>(needed + margins);
        ShowMessage("XXXXM009");
        if (AnsweredYes()) page.PrintWidth = Clamp16(needed);
    }
    s.LastStatus = -1;
}

void PrintAncestorMap() {
    SharedState& s = state();
    BeginReport("AMAP");
    if (s.LastStatus != -1) {
        CloseFamilyFileAndAll();
        return;
    }
    OpenFamilyFile(FamilyFileMode::Read);
    if (s.LastStatus == -1) {
        std::int16_t kind = 1;
        OpenRelationshipWorkFile(WorkFileMode::Read, kind);
    }
    if (s.LastStatus != -1) {
        CloseFamilyFileAndAll();
        return;
    }
    // The width check takes the generations from the header of the work file just opened: the
    // one held in memory is empty when the file was built in an earlier session.
    LoadAncestorMapLabels();
    MapWalk w;
    w.Options = ReadMapOptions();
    RelWorkHeader& header = RelationshipWork().WorkHeader;
    header.HighestDepth = 0;
    std::int16_t last = header.HighestGeneration;
    if (last > kMappedGenerations) {
        ShowMessage("ACHTM007");
        if (AnsweredEsc() || AnsweredNo()) {
            CloseFamilyFileAndAll();
            return;
        }
        last = kMappedGenerations;
    }
    w.PersonCount = std::max<std::int32_t>(DecodeRecordNumber(Store().NameHeader.PersonCount), 0);
    OpenReportOutput();
    w.Width = static_cast<std::size_t>(std::max<std::int16_t>(s.ReportPage.PrintWidth, 1));
    if (s.LastStatus == -1) RunReportPasses([&w, last] { MapPass(w, last); });
    CloseFamilyFileAndAll();
    // A map of a damaged work file is not complete.
    if (WorkFileDamageMet()) s.LastStatus = 0;
}

}  // namespace jqv
