// The events of a person in the relationship reports: a heading line, then a line (or, in free
// format, a wrapped paragraph) per event with its description, date, status and place, and the
// event's comments when they are asked for.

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
#include "reports/RelationshipColumns.h"
#include "reports/RelationshipHelpers.h"
#include "reports/RelationshipReportRun.h"
#include "reports/TextReportState.h"
#include "store/LinkChains.h"
#include "store/MiscRecords.h"
#include "store/MiscStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace relslot;

}  // namespace

// The description of an event code: its EventTypes entry from the 13th character, or the code
// itself when no entry has it.
std::string EventDescription(std::string_view code) {
    // Trailing blanks are dropped on both sides, so a padded code still matches the first 8
    // characters of an entry. A blank code matches no entry and gives an empty text.
    const std::string wanted = RTrim(code);
    for (const std::string& entry : state().Tables.EventTypes) {
        if (RTrim(std::string_view(entry).substr(0, std::min<std::size_t>(8, entry.size()))) ==
                wanted &&
            !wanted.empty())
            return entry.size() > 12 ? RTrim(entry.substr(12)) : std::string();
    }
    return wanted;
}

// The place of the event in CurrentEvent: its long place record's text when it has one, else
// its own short place.
std::string EventPlace() {
    return HeldEventPlace(Store().CurrentEvent);
}

// Reads the event that NextEventId names. The id is cleared before the read and set again only
// once PrintRelationshipEvents has finished the event, so an id that cannot be read, or that names
// another kind of record, ends the chain instead of being tried again. The counter has gone up by
// then even when the read fails.
bool TakeNextEvent(EventRecord& event) {
    TextReportState& text = TextReports();
    ++text.EventCounter;
    text.NotesChainHead = 0;
    const RecordNumber id = text.NextEventId;
    text.NextEventId = 0;
    if (!ReadMiscRecord(id) || (Store().CurrentMiscPrefix.RecordType != kEventType &&
                                Store().CurrentMiscPrefix.RecordType != kSecondEventType))
        return false;
    // The caller gets its own copy, so the comments head and the link to the next event still hold
    // when later reads replace the store's record.
    event = Store().CurrentEvent;
    text.NotesChainHead = event.CommentsHead;
    return true;
}

// One call prints either the heading, which also restarts the numbering, or a single event;
// another request does nothing. Afterwards NextEventId holds the event to print next, or 0 after a
// failed read.
void PrintRelationshipEvents(EventPart request) {
    SharedState& s = state();
    TextReportState& text = TextReports();
    std::string& line = ReportRun().LineBuffer;
    if (request == EventPart::Heading) {
        text.EventCounter = 0;
        line.assign(line.size(), ' ');
        PutText(line, std::int64_t{text.EventBaseColumn} + 3, SlotLabelText(kEventsHeading));
        WriteReportLine();
        return;
    }
    if (request != EventPart::Event) return;
    EventRecord event;
    if (!TakeNextEvent(event)) return;
    const bool freeFormat = s.ReportOptions.FreeForm != 0;
    const std::string description = EventDescription(event.EventCode).substr(0, 30);
    const std::string date = Trim(FormatDateWithMonthName(event.MonthDay, event.Year, 0));
    const char status = event.Status;
    const std::string place = EventPlace();
    const std::string importance = event.Importance > 0 ? FormatLong(event.Importance) : "";

    const std::int64_t column = std::int64_t{text.EventBaseColumn} + 5;
    PageState& page = s.ReportPage;
    if (freeFormat) {
        // Free format leaves out the label of a missing date or place, and shows the status only
        // beside a date. Event 7 starts with "07:" and its description is put at position 5.
        FlowingText w;
        w.PutWhole(1, FormatUnsignedZeroPadded(text.EventCounter, 2) + ":");
        w.PutAt(5, description);
        if (!date.empty()) {
            w.Put(SlotLabelText(kEventDate));
            w.PutAfterBlank(date.substr(0, 12));
            if (status != ' ') w.Put(std::string("(") + status + ")");
        }
        if (!place.empty()) {
            w.Put(SlotLabelText(kEventPlace));
            w.PutAfterBlank(place);
        }
        if (!importance.empty()) w.Put(SlotLabelText(kEventImportance) + importance);
        line.assign(line.size(), ' ');
        page.CurrentColumn = Clamp16(column);
        page.IndentColumn = Clamp16(column + 5);
        w.Write();
    } else {
        std::string composed(std::max<std::size_t>(line.size(), 200), ' ');
        PutText(composed, column, SlotLabelText(kEventLabel));
        std::int64_t p = column + static_cast<std::int64_t>(SlotLabelText(kEventLabel).size());
        PutText(composed, p + 1, description);
        // The columns count from the end of the event label: with column 10 and a label of 6
        // characters p is 16, so the description starts at 17 and the date label at 41.
        std::int64_t b = p + 25;
        PutText(composed, b, SlotLabelText(kEventDate));
        p = b + static_cast<std::int64_t>(SlotLabelText(kEventDate).size());
        PutText(composed, p + 1, date.substr(0, 12));
        b = p + 12;
        if (status != ' ') {
            PutText(composed, b, std::string("(") + status + ")");
            b += 5;
        }
        PutText(composed, b, SlotLabelText(kEventPlace));
        p = b + static_cast<std::int64_t>(SlotLabelText(kEventPlace).size());
        PutText(composed, p + 1, place);
        // Both lengths are the same, so LineBuffer keeps its size. The composed text is at least
        // as long as the line, so nothing of the former line remains.
        line.replace(0, std::min(line.size(), composed.size()), composed, 0,
                     std::min(line.size(), composed.size()));
        page.IndentColumn = Clamp16(column + 7);
        WriteReportLine();
    }
    // TakeNextEvent has already put the comments head into NotesChainHead, where
    // PrintRelationshipNotes picks it up. Either branch ends by writing a report line.
    if (event.CommentsHead != 0 && text.EventCommentsSwitch)
        PrintRelationshipNotes();
    else
        WriteReportLine();
    text.NextEventId = event.Next;
}

}  // namespace jqv
