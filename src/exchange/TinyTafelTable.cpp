#include "exchange/TinyTafelTable.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "core/CallStatus.h"
#include "core/MessageFacility.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "exchange/TinyTafelGroups.h"
#include "exchange/TinyTafelState.h"
#include "platform/Text.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

constexpr std::size_t kSurnameColumnWidth = 20;

SurnameTableWindow& Installed() {
    static SurnameTableWindow window;
    return window;
}

bool YesAnswered() {
    const SharedState& s = state();
    return s.SingleKeyTable.size() > 1 && s.AnswerText == s.SingleKeyTable[1];
}

// A birth year in four digits, 0000 when unknown.
void AppendYearCell(std::string& row, std::int16_t year) {
    PutUnsignedZeroPadded(AppendBlanks(row, 4), year > 0 ? year : std::int16_t{0});
}

// Takes a row's three cells; the number that differed.
int TakeCells(std::string& row, const TafelRowCells& cells) {
    int changed = 0;
    for (const auto& [position, cell] :
         {std::pair{kRowDeleteMark, cells.Delete}, std::pair{kRowEarliestMark, cells.EarliestMark},
          std::pair{kRowLatestMark, cells.LatestMark}}) {
        if (row[position] == cell) continue;
        row[position] = cell;
        ++changed;
    }
    return changed;
}

// The rows that stand for groups.
std::size_t TableRows() {
    const TinyTafelState& t = TinyTafel();
    return std::min(t.TafelRows.size(),
                    static_cast<std::size_t>(std::max<std::int16_t>(t.SurnameGroupCount, 0)));
}

// Replaces the level bits of the person's status byte and writes the person; a person that
// cannot be read is skipped.
void StoreLevel(std::int16_t id, std::uint8_t bits, std::int16_t level, int shift) {
    if (!ReadPersonRecord(id)) return;
    PersonRecord& person = Store().CurrentPerson;
    person.StatusBits = static_cast<std::uint8_t>((person.StatusBits & ~bits) | (level << shift));
    WritePersonRecord();
}

// The changed levels into the person records.
void StoreChangedLevels() {
    SharedState& s = state();
    TinyTafelState& t = TinyTafel();
    CloseFamilyFile();
    OpenFamilyFile(FamilyFileMode::Write);
    if (!LastCallSucceeded()) return;
    for (std::size_t i = 0; i < TableRows(); ++i) {
        std::string& row = t.TafelRows[i];
        if (row[kRowChangeCount] == 0) continue;
        SurnameGroup& group = t.SurnameGroups[i + 1];
        if ((group.Flags & kLatestLevelChanged) != 0)
            StoreLevel(group.LatestPerson, kLatestLevelBits, group.Flags & kLatestLevelBits, 0);
        if ((group.Flags & kEarliestLevelChanged) != 0)
            StoreLevel(group.EarliestPerson, kEarliestLevelBits,
                       (group.Flags & kEarliestLevelBits) >> 2, 2);
        group.Flags =
            static_cast<std::int16_t>(group.Flags & ~(kLatestLevelChanged | kEarliestLevelChanged));
        row[kRowChangeCount] = 0;
        s.MessageVars.NVAR[1] = static_cast<std::int32_t>(i + 1);
        ShowMessage("TTFLM014");
    }
    t.TafelChangeCount = 0;
}

// Shows the rows and, when cells changed, applies the edits.
void ShowAndApply() {
    TinyTafelState& t = TinyTafel();
    ShowTABLE(t.TafelRows, t.TafelChangeCount);
    if (t.TafelChangeCount > 0) ApplySurnameTableEdits();
}

}  // namespace

void InstallSurnameTableWindow(SurnameTableWindow window) {
    Installed() = std::move(window);
}

void ShowTABLE(std::vector<std::string>& TDATA, std::int16_t& TCHG) {
    TCHG = 0;
    std::vector<TafelRowCells> cells;
    if (!Installed() || !Installed()(TDATA, cells)) return;
    std::int32_t total = 0;
    for (std::size_t i = 0; i < TDATA.size() && i < cells.size(); ++i) {
        std::string& row = TDATA[i];
        row.resize(kTafelRowWidth, ' ');
        const int changed = TakeCells(row, cells[i]);
        row[kRowChangeCount] = static_cast<char>(changed);
        total += changed;
    }
    TCHG = static_cast<std::int16_t>(std::min<std::int32_t>(total, INT16_MAX));
}

std::string ComposeTafelRow(std::int16_t g, std::int16_t earliestYear, std::int16_t latestYear,
                            std::string_view surname) {
    const TinyTafelState& t = TinyTafel();
    const SurnameGroup& group = t.SurnameGroups[static_cast<std::size_t>(g)];
    std::string row;
    row.reserve(kTafelRowWidth + t.KeyLength);
    row += ' ';
    row += (group.Flags & kGroupDeleted) != 0 ? 'X' : ' ';
    PutUnsignedRightAligned(AppendBlanks(row, 4), group.PersonCount);
    AppendYearCell(row, earliestYear);
    row += InterestMark(group.Flags >> 2);
    AppendYearCell(row, latestYear);
    row += InterestMark(group.Flags);
    // The surname column: the code and two blanks in the Soundex modes, then the surname's first
    // key-length characters, cut or padded to the column.
    const std::size_t nameStart = row.size();
    if (t.GroupingMode >= 2) row += SoundexCodeOfKey(group.SoundexKey) + "  ";
    AppendFitted(row, surname, static_cast<std::size_t>(std::max<std::int16_t>(t.KeyLength, 0)));
    row.resize(nameStart + kSurnameColumnWidth, ' ');
    row += ' ';
    return row;
}

void ShowSurnameTable() {
    TinyTafelState& t = TinyTafel();
    if (t.SurnameGroupCount <= 0) {
        ShowMessage("TTFLM009");
        return;
    }
    if (state().FamilyFileOpen == 0) {
        OpenFamilyFile(FamilyFileMode::Read);
        if (!LastCallSucceeded()) return;
    }
    std::vector<std::int16_t> groups(static_cast<std::size_t>(t.SurnameGroupCount));
    std::iota(groups.begin(), groups.end(), std::int16_t{1});
    const std::vector<GroupPersons> persons = ReadGroupPersons(groups, false).Entries;
    t.TafelRows.clear();
    t.TafelRows.reserve(groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i)
        t.TafelRows.push_back(ComposeTafelRow(groups[i], persons[i].EarliestYear,
                                              persons[i].LatestYear, TextOf(persons[i].Surname)));
    ShowAndApply();
    CloseFamilyFile();
}

void ShowSurnameTableAgain() {
    const TinyTafelState& t = TinyTafel();
    if (t.SurnameGroupCount <= 0 || t.TafelRows.empty()) {
        ShowMessage("TTFLM009");
        return;
    }
    ShowAndApply();
}

void ApplySurnameTableEdits() {
    TinyTafelState& t = TinyTafel();
    bool levelChanged = false;
    for (std::size_t i = 0; i < TableRows(); ++i) {
        const std::string& row = t.TafelRows[i];
        if (row[kRowChangeCount] == 0) continue;
        SurnameGroup& group = t.SurnameGroups[i + 1];
        std::int16_t flags = group.Flags;
        flags = static_cast<std::int16_t>(row[kRowDeleteMark] != ' ' ? flags | kGroupDeleted
                                                                     : flags & ~kGroupDeleted);
        const std::int16_t latest = LevelOfMark(row[kRowLatestMark]);
        if (latest != (flags & kLatestLevelBits)) {
            flags = static_cast<std::int16_t>((flags & ~kLatestLevelBits) | latest |
                                              kLatestLevelChanged);
            levelChanged = true;
        }
        const std::int16_t earliest = LevelOfMark(row[kRowEarliestMark]);
        if (earliest != ((flags & kEarliestLevelBits) >> 2)) {
            flags = static_cast<std::int16_t>((flags & ~kEarliestLevelBits) | (earliest << 2) |
                                              kEarliestLevelChanged);
            levelChanged = true;
        }
        group.Flags = flags;
    }
    if (levelChanged) {
        t.TafelChangeCount = -1;
        ShowMessage("TTFLM013");
        if (YesAnswered()) StoreChangedLevels();
    }
    CloseFamilyFile();
    CloseMessageWindow();
}

}  // namespace jqv
