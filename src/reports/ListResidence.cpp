// The latest residence of a list entry: the telephone and the address parts placed in a work
// text, then written as one wrapped line under the entry, with the address's notes.

#include <algorithm>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/WrappedText.h"
#include "reports/ColumnModel.h"
#include "reports/ListProgram.h"
#include "reports/ListReportRun.h"
#include "reports/TextReportState.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

using namespace listslot;

// The last field starts at 119 and is 16 wide, so it ends at 134 and every field fits.
constexpr std::size_t kWorkTextLength = 135;
constexpr std::string_view kNoPhone = "(000)000-0000";

// The label with ":" in place of the first of two blanks after its text (or after the text when
// the label has no such blanks).
std::string LabelWithColon(std::int16_t slot) {
    std::string label = SlotLabelText(slot);
    const std::size_t text = RTrim(label).size();
    // A label "Tel.  " has 4 characters of text and a length of 6, so it becomes "Tel.: " and
    // keeps its length; "Tel. " is too short for that and becomes "Tel.:".
    if (label.size() >= text + 2) {
        label[text] = ':';
        return label;
    }
    return RTrim(label) + ":";
}

// Places each part, trimmed and cut to its width, at its position of the work text.
struct WorkText {
    std::string Text = std::string(kWorkTextLength, ' ');
    // Positions count from 1, so at must be 1 or more. As many characters are replaced as are put
    // in, so the later fields keep their positions, and an empty part changes nothing.
    void Put(std::size_t at, std::string_view part, std::size_t width) {
        const std::string trimmed = Trim(part).substr(0, width);
        Text.replace(at - 1, trimmed.size(), trimmed);
    }
    std::string Part(std::size_t at, std::size_t width) const {
        return Trim(std::string_view(Text).substr(at - 1, width));
    }
};

// Only when all three numbers are zero is there no telephone. Leading zeros are kept: 12, 345 and
// 67 give "012-345-0067".
std::string ShortPhone(const ShortAddressBody& a) {
    if (a.PhoneAreaCode == 0 && a.PhoneExchange == 0 && a.PhoneLine == 0) return {};
    return FormatUnsignedZeroPadded(a.PhoneAreaCode, 3) + "-" +
           FormatUnsignedZeroPadded(a.PhoneExchange, 3) + "-" +
           FormatUnsignedZeroPadded(a.PhoneLine, 4);
}

std::string LongPhone(const LongAddressBody& a) {
    const std::string& phone = a.Telephone;
    if (phone.empty() || phone[0] == '\0') return {};
    // Only the start is compared, so the all-zero number counts as none whatever follows it.
    if (phone.compare(0, kNoPhone.size(), kNoPhone) == 0) return {};
    return phone;
}

}  // namespace

std::string ListResidenceText(const ListReportRun& run) {
    WorkText work;
    // Both formats use the same positions, so the text below is built one way for either. The
    // narrower short fields leave blanks that Part trims off.
    if (Store().LongAddressFormat != 0) {
        const LongAddressBody& a = run.ResidenceLong;
        work.Put(1, LongPhone(a), 14);
        work.Put(15, a.AddressLine1, 30);
        work.Put(45, a.AddressLine2, 30);
        work.Put(75, a.City, 20);
        work.Put(95, a.State, 12);
        work.Put(107, a.PostalCode, 12);
        work.Put(119, a.Country, 16);
    } else {
        const ShortAddressBody& a = run.ResidenceShort;
        work.Put(1, ShortPhone(a), 14);
        work.Put(15, a.AddressLine1, 30);
        work.Put(45, a.AddressLine2, 30);
        work.Put(75, a.City, 15);
        work.Put(95, a.State, 4);
        work.Put(107, a.Zip, 5);
    }
    const AddressRecordPrefix& prefix = run.ResidencePrefix;
    std::string text;
    // A year or a month and day alone is enough for the star.
    if (prefix.ToYear > 0 || prefix.ToMonthDay > 0) text += "*";
    const std::string phone = work.Part(1, 14);
    if (!phone.empty()) text += LabelWithColon(kTelephone) + phone + "  ";
    std::string address = LabelWithColon(kAddress);
    bool first = true;
    const auto add = [&](const std::string& part, std::string_view after) {
        if (part.empty()) return;
        // The blank goes before a part, not after it, so missing parts leave no gaps. The first
        // part takes its spacing from the label.
        if (!first && address.back() != ' ') address += " ";
        address += part;
        address += after;
        first = false;
    };
    const std::string postal = work.Part(107, 12);
    add(work.Part(15, 30), ",");
    add(work.Part(45, 30), ",");
    // The postal code stands before the city here, as in "1234 Town, State", and otherwise after
    // the state, as in "Town, ST 12345".
    if (run.European) add(postal, "");
    add(work.Part(75, 20), ",");
    add(work.Part(95, 12), run.European ? "," : "");
    if (!run.European) add(postal, ",");
    add(work.Part(119, 16), ",");
    // Whichever part comes last may have left its comma. Without any parts the label still stands
    // alone.
    if (!address.empty() && address.back() == ',') address.pop_back();
    return RTrim(text + address);
}

void PrintListResidence(const ListReportRun& run) {
    SharedState& s = state();
    PageState& page = s.ReportPage;
    const std::int16_t base = TextReports().EventBaseColumn;
    std::string& line = ReportRun().LineBuffer;
    // The entry's line may have left text in the buffer, which would otherwise print with the
    // residence.
    line.assign(line.size(), ' ');
    page.CurrentColumn = Clamp16(std::int32_t{base} + 2);
    page.IndentColumn = Clamp16(std::int32_t{base} + 4);
    page.RightLimit = page.PrintWidth;
    const std::string text = ListResidenceText(run);
    std::string& wrap = ReportRun().WrapBuffer;
    // The buffer grows when the text is longer but never shrinks, and blanking it first keeps
    // earlier text from following a shorter one.
    wrap.assign(std::max(wrap.size(), text.size()), ' ');
    wrap.replace(0, text.size(), text);
    WriteWrappedText();
    WriteReportLine();
    if (s.ReportOptions.Comments == 0 || run.ResidencePrefix.NotesHead == 0) return;
    // The notes get a narrower right limit than the address, except in free form, where SetUpRun
    // makes the indent 0.
    page.RightLimit = Clamp16(std::int32_t{page.PrintWidth} - page.NotesIndent);
    std::int16_t written = 0;
    RecordNumber notes = run.ResidencePrefix.NotesHead;
    WriteNotesText(notes, written);
    WriteReportLine();
}

}  // namespace jqv
