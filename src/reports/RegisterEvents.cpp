// The events of a register entry: a heading, then one numbered paragraph per event with its
// description, date and status, place and importance, and its comments when they are asked for.

#include "core/DateTexts.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reports/EventTexts.h"
#include "reports/GroupSheetHelpers.h"
#include "reports/LineCells.h"
#include "reports/RegisterEntry.h"
#include "reports/RegisterEntryParts.h"
#include "reports/RegisterProgram.h"
#include "reports/RegisterState.h"
#include "reports/TextReportState.h"
#include "store/MiscRecords.h"

namespace jqv {

void PrintRegisterEvents(EventPart mode) {
    SharedState& s = state();
    TextReportState& text = TextReports();
    PageState& page = s.ReportPage;
    std::string& line = ReportRun().LineBuffer;
    if (mode == EventPart::Heading) {
        WriteEventsHeading(text.EventBaseColumn, Label(regrslot::kEventsHeading));
        return;
    }
    if (mode != EventPart::Event) return;
    EventRecord event;
    // An event that cannot be read ends the chain; its buffer is not printed.
    if (!TakeNextEvent(event)) return;
    text.NextEventId = event.Next;
    const std::string description = FieldText(EventDescription(event.EventCode), 25);
    const std::string date = MonthNameDate(event.MonthDay, event.Year);
    const std::string place = FieldText(EventPlace(), 41);
    const std::string importance = event.Importance > 0 ? Decimal(event.Importance) : "";

    FlowingText& w = EntryProse();
    w.Clear();
    w.PutWhole(1, FormatUnsignedZeroPadded(text.EventCounter, 2) + ":");
    w.PutAt(5, description);
    if (!date.empty()) {
        w.Put(", " + Label(regrslot::kEventDate));
        w.PutAfterBlank(date);
        if (event.Status != ' ' && event.Status != '\0') {
            w.Put("(" + std::string(1, event.Status) + ")");
        }
    }
    if (!place.empty()) {
        w.Put(", " + Label(regrslot::kEventPlace));
        w.PutAfterBlank(Trim(place));
    }
    if (!importance.empty()) {
        w.Put(", " + Label(regrslot::kEventImportance));
        w.PutAfterBlank(importance);
    }
    line.assign(line.size(), ' ');
    page.CurrentColumn = Clamp16(std::int64_t{text.EventBaseColumn} + 2);
    page.IndentColumn = Clamp16(std::int64_t{text.EventBaseColumn} + 6);
    w.Write();
    if (RegisterFlag(regr::kRecordComments) == '1') {
        PrintRegisterNotes();
    } else {
        text.NotesChainHead = 0;
        WriteReportLine();
    }
}

}  // namespace jqv
