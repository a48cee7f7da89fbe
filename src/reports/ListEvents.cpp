// The events of a list entry: a heading line, then a line per event (in free form a wrapped
// paragraph) with its number, description, date, status, place and importance, and the event's
// comments when PRXC asks for them.

#include <algorithm>

#include "core/DateTexts.h"
#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/EventTexts.h"
#include "reports/FlowingText.h"
#include "reports/LineCells.h"
#include "reports/ListProgram.h"
#include "reports/RelationshipReportRun.h"
#include "reports/TextReportState.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace listslot;

std::int64_t Length(const std::string& text) {
    return static_cast<std::int64_t>(text.size());
}

struct EventTexts {
    std::string Description;
    std::string Date;
    char Status = ' ';
    std::string Place;
    std::string Importance;
};

// The free form sets one blank between its items itself: a label's leading blanks, which part
// it from a fixed field, are dropped.
std::string ItemLabel(std::int16_t slot) {
    return LTrim(SlotLabelText(slot));
}

// The free form's event paragraph: its number and description, then each item that holds
// data one blank after the one before.
void WriteFreeFormEvent(const EventTexts& e, std::int16_t number) {
    FlowingText w;
    w.PutWhole(1, FormatUnsignedZeroPadded(number, 2) + ":");
    w.PutAt(5, e.Description);
    if (!e.Date.empty()) {
        w.PutAfterBlank(ItemLabel(kEventDate));
        w.PutAfterBlank(e.Date);
    }
    if (e.Status != ' ') w.PutAfterBlank(std::string("(") + e.Status + ")");
    if (!e.Place.empty()) {
        w.PutAfterBlank(ItemLabel(kEventPlace));
        w.PutAfterBlank(e.Place);
    }
    if (!e.Importance.empty()) w.PutAfterBlank(SlotLabelText(kEventImportance) + e.Importance);
    w.Write();
}

void FixedFormEvent(const EventTexts& e, std::string& line, std::int64_t c) {
    const std::string event = SlotLabelText(kEventLabel);
    const std::string on = SlotLabelText(kEventDate);
    const std::string at = SlotLabelText(kEventPlace);
    const std::int64_t end = c + Length(event);
    PutText(line, c, event);
    PutText(line, end + 1, e.Description.substr(0, 30));
    PutText(line, end + 25, on);
    const std::int64_t date = end + 25 + Length(on) + 1;
    PutText(line, date, e.Date.substr(0, 12));
    std::int64_t place = date + 11;
    if (e.Status != ' ') {
        PutText(line, place, std::string("(") + e.Status + ")");
        place += 5;
    }
    PutText(line, place, at);
    PutText(line, place + Length(at) + 1, e.Place);
    const std::int64_t importance = place + Length(at) + (Store().LongPlaceNames == -1 ? 41 : 22);
    PutText(line, importance, SlotLabelText(kEventImportance) + e.Importance);
}

}  // namespace

void PrintListEvent(EventPart mode) {
    SharedState& s = state();
    TextReportState& text = TextReports();
    PageState& page = s.ReportPage;
    std::string& line = ReportRun().LineBuffer;
    if (mode == EventPart::Heading) {
        text.EventCounter = 0;
        line.assign(line.size(), ' ');
        PutText(line, std::int64_t{text.EventBaseColumn} + 2, SlotLabelText(kEventsHeading));
        WriteReportLine();
        return;
    }
    if (mode != EventPart::Event) return;
    EventRecord event;
    if (!TakeNextEvent(event)) return;
    EventTexts e;
    e.Description = EventDescription(event.EventCode);
    e.Date = Trim(FormatDateWithMonthName(event.MonthDay, event.Year, 0));
    e.Status = event.Status == '\0' ? ' ' : event.Status;
    e.Place = EventPlace();
    if (event.Importance > 0) {
        e.Importance = " " + FormatLong(event.Importance);
    }
    const std::int64_t c = std::int64_t{text.EventBaseColumn} + 4;
    line.assign(line.size(), ' ');
    if (s.ReportOptions.FreeForm != 0) {
        page.CurrentColumn = Clamp16(c);
        page.IndentColumn = Clamp16(c + 4);
        page.RightLimit = page.PrintWidth;
        WriteFreeFormEvent(e, text.EventCounter);
    } else {
        page.IndentColumn = Clamp16(c + 6);
        FixedFormEvent(e, line, c);
        WriteReportLine();
    }
    if (text.NotesChainHead != 0 && text.EventCommentsSwitch)
        PrintListEventComments();
    else
        WriteReportLine();
    text.NextEventId = event.Next;
}

}  // namespace jqv
