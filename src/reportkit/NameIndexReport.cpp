// The run of the name index: the layout asked, the family file, its index and the reference
// file opened, the columns laid out, and every person the reference file names printed in index
// order with the person's references.

#include <string>

#include "core/CallStatus.h"
#include "core/FamilyFileClose.h"
#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "relations/IndexFile.h"
#include "relations/IndexState.h"
#include "reportkit/NameIndex.h"
#include "reportkit/ReferenceFile.h"
#include "reportkit/ReferenceFileState.h"
#include "reportkit/ReportIndex.h"
#include "reportkit/ReportIndexState.h"
#include "reportkit/ReportOptions.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/ReportVariables.h"
#include "store/FamilyFile.h"
#include "store/PersonStore.h"
#include "store/PersonTexts.h"

namespace jqv {

namespace {

// The end of a run that failed: every file closed and the family file marked closed.
void Fail() {
    CloseFamilyFileAndAll();
}

// The report title of the name index, "Report Index" (the contents' last entry).
void SetIndexTitle() {
    const std::vector<std::string>& lines = ReportIndex().ContentsLines;
    const std::string title =
        lines.empty() ? std::string("Report Index") : lines.back().substr(6, 72);
    SetReportTitle(RTrim(title));
}

// RPIXM004: "2" the free form, any other key the columns; false on Esc.
bool AskLayout() {
    SharedState& s = state();
    ShowMessage("RPIXM004");
    if (AnsweredEsc()) return false;
    s.ReportOptions.FreeForm = s.AnswerText == "2" ? -1 : 0;
    return true;
}

bool OpenIndexData() {
    OpenFamilyFile(FamilyFileMode::Read);
    if (!LastCallSucceeded()) return false;
    OpenIndexFile(IndexFileMode::Read);
    if (!LastCallSucceeded() || AnsweredEsc()) return false;
    if (state().ReportOptions.Relationships == -1) {
        ComputeIndexRelationships();
        if (!LastCallSucceeded()) return false;
    }
    OpenReportReference(Quietly(ReferenceFileMode::Read));
    return LastCallSucceeded();
}

NameIndexValues PrepareValues() {
    const SharedState& s = state();
    NameIndexValues v;
    v.NameStyle = static_cast<std::int16_t>(s.ReportOptions.NameStyle + 1);
    v.MarkNotByBlood = GetReportOption("EXAD") == 1;
    v.KindSymbols = GetReportOption("RSYM") == 1;
    v.VitalEvents = s.ReportOptions.Age != 0 || s.ReportOptions.Dates != 0;
    const std::vector<std::int16_t>& widths = ReportRun().ReportLabelWidth;
    v.Age = std::string(
        indexcolumn::kAge < static_cast<int>(widths.size())
            ? static_cast<std::size_t>(std::max<std::int16_t>(widths[indexcolumn::kAge], 0))
            : 0,
        ' ');
    return v;
}

// The page numbers go on from the reference file's last page unless BGNP set the first one.
void ContinuePageNumbers() {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    if (page.PageNumber != 0) return;
    page.PageNumber = References().FileHeader.HighestPage;
    page.FirstPageNumber = Clamp16(std::int64_t{References().FileHeader.HighestPage} + 1);
}

void PrintPersons(NameIndexValues& values) {
    SharedState& s = state();
    const std::vector<std::int16_t>& persons = Index().PersonList;
    const std::int64_t count = std::min<std::int64_t>(
        Index().IndexHeader.PersonCount, static_cast<std::int64_t>(persons.size()) - 1);
    for (std::int64_t i = 1; i <= count && !AnsweredEsc(); ++i) {
        const std::int16_t p = persons[static_cast<std::size_t>(i)];
        const std::vector<std::int32_t>& first = References().PersonEntryPositions;
        if (p < 1 || static_cast<std::size_t>(p) >= first.size() ||
            first[static_cast<std::size_t>(p)] == 0)
            continue;
        if (!ReadPersonRecord(p)) continue;
        if (values.VitalEvents) {
            values.BirthDate.assign(12, ' ');
            values.BirthPlace.assign(22, ' ');
            values.DeathDate.assign(12, ' ');
            values.DeathPlace.assign(22, ' ');
            values.Age.assign(values.Age.size(), ' ');
            FormatVitalEvents(values.BirthDate, values.BirthPlace, values.DeathDate,
                              values.DeathPlace, values.Age);
        }
        PrintNameIndexPerson(p, values);
    }
    s.LastStatus = -1;
}

}  // namespace

void PrintNameIndex() {
    SharedState& s = state();
    BeginReport("NDXR");
    if (!LastCallSucceeded()) return Fail();
    SetIndexTitle();
    if (!AskLayout() || !OpenIndexData()) return Fail();
    LayoutIndexColumns();
    if (!LastCallSucceeded()) return Fail();
    BuildIndexHeadingLine();
    NameIndexValues values = PrepareValues();
    s.ReportOptions.ReportReferences = 0;
    OpenReportOutput();
    if (!LastCallSucceeded()) return Fail();
    ContinuePageNumbers();
    s.ReportOutput.HeadingSelector = "X";
    RunReportPasses([&values] { PrintPersons(values); });
    CloseFamilyFile();
}

}  // namespace jqv
