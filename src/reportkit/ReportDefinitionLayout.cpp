/*
 * Converts the report definition file between its bytes and structures in memory, piece by piece
 * or as a whole. The decoders of the parts after the header advance a shared ByteReader, so they
 * must be called in file order; records are reached through the positions in the directory
 * instead. NextRdfItem sizes an item from its own length bytes, StoredRdfItem gives it the form
 * kept in memory, and EncodeRdfItem turns that back into file bytes. ParseReportDefinitionFile and
 * BuildReportDefinitionFile join these steps for a whole file. Nothing is kept between calls.
 */
#include "reportkit/ReportDefinitionLayout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/ReportOptionEntry.h"

namespace jqv {

namespace {

constexpr std::size_t kMaxInt16 = 32767;
// Texts are preceded by a single length byte, which can count no further than this.
constexpr std::size_t kMaxCountedText = 255;
constexpr std::size_t kCodeWidth = 4;
constexpr std::size_t kDescriptionWidth = 40;
constexpr std::size_t kBlockNameWidth = 8;
constexpr std::size_t kTextNameWidth = 8;
constexpr std::size_t kLabelKeyWidth = 5;
constexpr std::size_t kHeadingSelectorWidth = 3;

// Guards the narrowing to the file's signed 16-bit counts: 32767 passes, 32768 throws instead of
// turning negative.
std::int16_t Count16(std::size_t n) {
    if (n > kMaxInt16) throw RunTimeError(err::kOverflow);
    return static_cast<std::int16_t>(n);
}

// The fewest bytes an item of each kind takes in the file.
std::size_t MinimumItemSize(RdfItemKind kind) {
    // Label leaves the switch by break, so the return below it serves as the function's final
    // value.
    switch (kind) {
        case RdfItemKind::Option:
            return kRdfOptionSize;
        case RdfItemKind::HeadingLine:
            return kHeadingLineHeadSize;
        case RdfItemKind::Text:
            return kReportTextHeadSize;
        case RdfItemKind::Label:
            break;
    }
    return kFieldLabelHeadSize;
}

// The bytes an item takes in the file. The counts it is sized by are looked at first, and fail
// as the reads of its parts would.
std::size_t ItemSize(const ByteReader& in, RdfItemKind kind) {
    // The sizes come from peeks, which leave the reader where it is; NextRdfItem then takes the
    // whole item in one step. A heading line with a 5-byte text gives 3 + 1 + 5 = 9.
    switch (kind) {
        case RdfItemKind::Option:
            return kRdfOptionSize;
        case RdfItemKind::HeadingLine:
            // The selector bytes, the text's count and the text.
            return kHeadingSelectorWidth + 1 + in.PeekU8(kHeadingSelectorWidth);
        case RdfItemKind::Text:
            return kTextNameWidth + 1 + in.PeekU8(kTextNameWidth);
        case RdfItemKind::Label:
            break;
    }
    // Offset 8 is the last byte of the label's head, so this peek tests that the whole head is
    // there before the three lengths are used. Lengths 4, 0 and 10 give 9 + 14 = 23 bytes.
    in.PeekU8(kFieldLabelHeadSize - 1);
    return kFieldLabelHeadSize + in.PeekU8(6) + in.PeekU8(7) + in.PeekU8(8);
}

// Rejects impossible counts before a caller reserves memory or loops. It is a lower bound only:
// with 50 bytes left, 50 / 6 allows at most 8 options, but texts that pass here can still run out
// of bytes in NextRdfItem.
void CheckItemCount(const ByteReader& in, RdfItemKind kind, std::int16_t count) {
    if (count < 0) throw RunTimeError(err::kInputPastEndOfFile);
    if (static_cast<std::size_t>(count) > in.Remaining() / MinimumItemSize(kind))
        throw RunTimeError(err::kInputPastEndOfFile);
}

// Writes no count of its own; the reader learns the number of items from the file header or the
// report record, so those counts must agree with these vectors.
void WriteItems(RdfItemKind kind, const std::vector<std::string>& items, ByteWriter& out) {
    for (const std::string& item : items)
        EncodeRdfItem(kind, item, out);
}

}  // namespace

std::size_t RdfHeaderSize(std::uint8_t version) {
    return version == 0 ? kRdfHeaderSizeV0 : kRdfHeaderSize;
}

// Reads the fields in file order: 3 + 1 + 9 * 2 = 22 bytes for version 0, and 2 more for the
// reserved word of other versions. These sums must stay equal to what RdfHeaderSize returns,
// because the directory is read from that offset.
RdfHeader DecodeRdfHeader(std::string_view bytes) {
    ByteReader in(bytes);
    RdfHeader h;
    h.Tag = in.Text(3);
    h.Version = in.U8();
    h.DirectoryCount = in.I16();
    h.HeadingTotal = in.I16();
    h.TextTotal = in.I16();
    h.LabelTotal = in.I16();
    h.OptionTotal = in.I16();
    h.BlockCount = in.I16();
    h.CommonTextCount = in.I16();
    h.CommonLabelCount = in.I16();
    h.CommonOptionCount = in.I16();
    if (h.Version == 0) {
        // The word at offset 20 is not a count in version 0.
        h.CommonOptionCount = 0;
    } else {
        h.Reserved = in.I16();
    }
    return h;
}

std::string EncodeRdfHeader(const RdfHeader& header) {
    ByteWriter out;
    out.Text(header.Tag, 3);
    out.U8(header.Version);
    out.I16(header.DirectoryCount);
    out.I16(header.HeadingTotal);
    out.I16(header.TextTotal);
    out.I16(header.LabelTotal);
    out.I16(header.OptionTotal);
    out.I16(header.BlockCount);
    out.I16(header.CommonTextCount);
    out.I16(header.CommonLabelCount);
    out.I16(header.CommonOptionCount);
    // Leaving the word out keeps a version-0 header at 22 bytes, where the directory is expected
    // to start.
    if (header.Version != 0) out.I16(header.Reserved);
    return out.Take();
}

// The four fields take 4 + 2 + 2 + 2 = 10 bytes, the kRdfProgramEntrySize that the directory's end
// is computed from.
RdfProgramEntry DecodeRdfProgramEntry(ByteReader& in) {
    RdfProgramEntry e;
    e.Code = in.Text(kCodeWidth);
    e.ChangeCounter = in.I16();
    e.Reserved = in.I16();
    e.Position = in.I16();
    return e;
}

void EncodeRdfProgramEntry(const RdfProgramEntry& entry, ByteWriter& out) {
    out.Text(entry.Code, kCodeWidth);
    out.I16(entry.ChangeCounter);
    out.I16(entry.Reserved);
    out.I16(entry.Position);
}

// The reads must keep the order of EncodeReportRecord and add up to kReportRecordSize: 48 bytes up
// to the description's end, 20 for the message slots and 18 for the nine numbers. The items follow
// directly, so a field added on one side alone would shift them.
ReportRecord DecodeReportRecord(ByteReader& in) {
    ReportRecord r;
    r.Code = in.Text(kCodeWidth);
    r.ChangeCounter = in.I16();
    r.ReferenceFlags = in.I16();
    r.Description = in.Text(kDescriptionWidth);
    for (std::string& slot : r.MessageSlots)
        slot = in.Text(4);
    r.OptionCount = in.I16();
    r.HeadingCount = in.I16();
    r.TextCount = in.I16();
    r.LabelCount = in.I16();
    r.PrintWidth = in.I16();
    r.HeadingBlankLines = in.I16();
    r.TitleBlankLines = in.I16();
    r.Reserved = in.I16();
    r.FooterBlankLines = in.I16();
    return r;
}

std::string EncodeReportRecord(const ReportRecord& record) {
    ByteWriter out;
    out.Text(record.Code, kCodeWidth);
    out.I16(record.ChangeCounter);
    out.I16(record.ReferenceFlags);
    out.Text(record.Description, kDescriptionWidth);
    for (const std::string& slot : record.MessageSlots)
        out.Text(slot, 4);
    out.I16(record.OptionCount);
    out.I16(record.HeadingCount);
    out.I16(record.TextCount);
    out.I16(record.LabelCount);
    out.I16(record.PrintWidth);
    out.I16(record.HeadingBlankLines);
    out.I16(record.TitleBlankLines);
    out.I16(record.Reserved);
    out.I16(record.FooterBlankLines);
    return out.Take();
}

RdfTableBlock DecodeRdfTableBlock(ByteReader& in) {
    RdfTableBlock block;
    block.Name = in.Text(kBlockNameWidth);
    block.Reserved = in.I16();
    const std::int16_t count = in.I16();
    // The 12 head bytes have been consumed by now, so the reader already stands at the next block.
    if (count <= 0) return block;
    // Every entry takes at least its length byte.
    if (static_cast<std::size_t>(count) > in.Remaining())
        throw RunTimeError(err::kInputPastEndOfFile);
    // Reserving is bounded because the count was just compared with the bytes left.
    block.Entries.reserve(static_cast<std::size_t>(count));
    for (std::int16_t k = 0; k < count; ++k)
        block.Entries.push_back(in.CountedText());
    return block;
}

void EncodeRdfTableBlock(const RdfTableBlock& block, ByteWriter& out) {
    out.Text(block.Name, kBlockNameWidth);
    out.I16(block.Reserved);
    // The count is taken from the entries themselves, so it cannot disagree with what the loop
    // writes.
    out.I16(Count16(block.Entries.size()));
    for (const std::string& entry : block.Entries) {
        if (entry.size() > kMaxCountedText) throw RunTimeError(err::kOverflow);
        out.CountedText(entry);
    }
}

// Returns a view into the reader's bytes, not a copy, and moves the reader to the next item.
std::string_view NextRdfItem(ByteReader& in, RdfItemKind kind) {
    return in.View(ItemSize(in, kind));
}

// Only heading lines differ between file and memory; the other kinds are copied unchanged. The
// item must be a complete one from NextRdfItem, since a heading line shorter than 4 bytes would
// break the arithmetic below. A 9-byte line with a 5-byte text becomes 8 bytes.
std::string StoredRdfItem(RdfItemKind kind, std::string_view item) {
    if (kind != RdfItemKind::HeadingLine) return std::string(item);
    // The selector bytes and the text, without the text's count between them.
    std::string stored;
    stored.reserve(item.size() - 1);
    stored.append(item.substr(0, kHeadingSelectorWidth));
    stored.append(item.substr(kHeadingSelectorWidth + 1));
    return stored;
}

// The run keeps the file form, so a heading line in it still has its length byte and needs
// StoredRdfItem before it is used as a stored item.
RdfItemRun SkipRdfItems(ByteReader& in, RdfItemKind kind, std::int16_t count) {
    CheckItemCount(in, kind, count);
    RdfItemRun run{kind, {}, count};
    // Options have one size: the count's check above found room for all of them.
    if (kind == RdfItemKind::Option) {
        if (count > 0) run.Bytes = in.View(static_cast<std::size_t>(count) * kRdfOptionSize);
        return run;
    }
    // Items lie back to back, so the first item's address and the sum of the sizes describe the
    // whole run. With a count of 0 the address stays null and Bytes stays empty.
    const char* first = nullptr;
    std::size_t size = 0;
    for (std::int16_t k = 0; k < count; ++k) {
        const std::string_view item = NextRdfItem(in, kind);
        if (first == nullptr) first = item.data();
        size += item.size();
    }
    if (first != nullptr) run.Bytes = std::string_view(first, size);
    return run;
}

std::vector<std::string> DecodeRdfItems(ByteReader& in, RdfItemKind kind, std::int16_t count) {
    CheckItemCount(in, kind, count);
    std::vector<std::string> items;
    // CheckItemCount has ruled out a negative count, which this cast would turn into a huge size.
    items.reserve(static_cast<std::size_t>(count));
    for (std::int16_t k = 0; k < count; ++k)
        items.push_back(StoredRdfItem(kind, NextRdfItem(in, kind)));
    return items;
}

void EncodeRdfItem(RdfItemKind kind, std::string_view stored, ByteWriter& out) {
    switch (kind) {
        case RdfItemKind::Option:
            out.Text(stored, kRdfOptionSize);
            return;
        case RdfItemKind::HeadingLine: {
            // The min keeps substr from throwing on an item shorter than its three selector bytes;
            // the text is then empty.
            const std::string_view text = stored.substr(std::min<std::size_t>(3, stored.size()));
            if (text.size() > kMaxCountedText) throw RunTimeError(err::kOverflow);
            out.Text(stored.substr(0, 3), 3);
            out.CountedText(text);
            return;
        }
        case RdfItemKind::Text: {
            // The length byte written comes from the body's real size; the one stored at offset 8
            // is ignored here.
            const std::string body = ReportTextBody(stored);
            if (body.size() > kMaxCountedText) throw RunTimeError(err::kOverflow);
            out.Text(stored.substr(0, kTextNameWidth), kTextNameWidth);
            out.CountedText(body);
            return;
        }
        case RdfItemKind::Label:
            break;
    }
    // A label is stored just as the file holds it, so it can be written raw, but only if its
    // lengths are true. Lengths 3, 6 and 0 require exactly 18 bytes; with any other size the next
    // reader would start the following item at the wrong place.
    if (stored.size() < kFieldLabelHeadSize) throw RunTimeError(err::kOverflow);
    const std::size_t texts =
        static_cast<std::size_t>(Asc(stored[6])) + Asc(stored[7]) + Asc(stored[8]);
    if (stored.size() != kFieldLabelHeadSize + texts) throw RunTimeError(err::kOverflow);
    out.Raw(stored);
}

// Four code characters and the two-character number make up the 6 bytes of kRdfOptionSize.
std::string MakeRdfOption(std::string_view code, std::int16_t value) {
    return Fit(code, kCodeWidth) + EncodeInt16Pair(value);
}

// Sets no limit on the text; one longer than 255 bytes is refused later, by EncodeRdfItem.
std::string MakeHeadingLine(char group, char selector, char mode, std::string_view text) {
    std::string item{group, selector, mode};
    return item + std::string(text);
}

std::string MakeReportText(std::string_view name, std::string_view text) {
    if (text.size() > kMaxCountedText) throw RunTimeError(err::kOverflow);
    return Fit(name, kTextNameWidth) + Chr(static_cast<int>(text.size())) + std::string(text);
}

// Builds the 9-byte head as key, width and three lengths, putting the lengths at offsets 6, 7 and
// 8 where ItemSize, EncodeRdfItem and SplitFieldLabel look for them. Texts of 3, 6 and 0 bytes
// give an 18-byte label.
std::string MakeFieldLabel(std::string_view key, std::uint8_t width, std::string_view a,
                           std::string_view l, std::string_view h) {
    // Checked before Chr, because each length has to fit in one byte.
    for (std::string_view t : {a, l, h}) {
        if (t.size() > kMaxCountedText) throw RunTimeError(err::kOverflow);
    }
    std::string item = Fit(key, kLabelKeyWidth);
    item += Chr(width);
    item += Chr(static_cast<int>(a.size()));
    item += Chr(static_cast<int>(l.size()));
    item += Chr(static_cast<int>(h.size()));
    item += a;
    item += l;
    item += h;
    return item;
}

// Accepts damaged or short labels without throwing: below 9 bytes only the key is filled in.
FieldLabelParts SplitFieldLabel(std::string_view stored) {
    FieldLabelParts parts;
    parts.Key = std::string(stored.substr(0, kLabelKeyWidth));
    if (stored.size() < kFieldLabelHeadSize) return parts;
    parts.Width = static_cast<std::uint8_t>(stored[5]);
    std::string_view texts = stored.substr(kFieldLabelHeadSize);
    // Takes up to n bytes off the front, so the calls must run in the order A, L, H. If the
    // lengths say 4, 4 and 4 but only 6 bytes follow, A gets 4, L gets 2 and H is empty.
    auto take = [&texts](std::size_t n) {
        const std::string_view part = texts.substr(0, std::min(n, texts.size()));
        texts.remove_prefix(part.size());
        return std::string(part);
    };
    parts.A = take(Asc(stored[6]));
    parts.L = take(Asc(stored[7]));
    parts.H = take(Asc(stored[8]));
    return parts;
}

std::string ReportTextName(std::string_view stored) {
    return std::string(stored.substr(0, kTextNameWidth));
}

// Goes by the stored size and not by the length byte. The early return also keeps substr from
// being asked for a start beyond the end.
std::string ReportTextBody(std::string_view stored) {
    if (stored.size() <= kReportTextHeadSize) return {};
    return std::string(stored.substr(kReportTextHeadSize));
}

ReportRecord PlaceholderReportRecord(std::string_view code) {
    ReportRecord r;
    r.Code = Fit(code, kCodeWidth);
    // Uses the code already fitted to four characters, so a shorter code shows its padding inside
    // the asterisks.
    r.Description = Fit("*** " + r.Code + " ***", kDescriptionWidth);
    r.MessageSlots = {"M015", "M016", "M017", "M018", "M019"};
    return r;
}

// The result is a 0-based offset: version 1 with 3 entries gives 24 + 3 * 10 = 54. A negative
// count is treated as an empty directory.
std::int64_t RdfDirectoryEnd(const RdfHeader& header) {
    const std::int64_t entries = header.DirectoryCount > 0 ? header.DirectoryCount : 0;
    return static_cast<std::int64_t>(RdfHeaderSize(header.Version)) +
           entries * static_cast<std::int64_t>(kRdfProgramEntrySize);
}

// Positions are 1-based while the directory's end is an offset, hence <= in one test and - 1 in
// the other. With an end of 54 the lowest position accepted is 55, and the file must then have at
// least 54 + 86 = 140 bytes. Only the fixed record is covered; its items are checked as they are
// decoded.
void CheckRdfRecordPosition(std::int64_t position, const RdfHeader& header, std::int64_t fileSize) {
    if (position <= RdfDirectoryEnd(header) ||
        position - 1 + static_cast<std::int64_t>(kReportRecordSize) > fileSize)
        throw RunTimeError(err::kBadRecordNumber);
}

namespace {

// A report record with its options, heading lines, texts and labels, as the file holds them.
std::string EncodeReportWithItems(const RdfReport& report) {
    ReportRecord record = report.Record;
    // The counts in the caller's record are overwritten from the vectors, so stale values there do
    // no harm. The item kinds must follow in the order ParseReportDefinitionFile reads them.
    record.OptionCount = Count16(report.Options.size());
    record.HeadingCount = Count16(report.HeadingLines.size());
    record.TextCount = Count16(report.Texts.size());
    record.LabelCount = Count16(report.Labels.size());
    ByteWriter bytes;
    bytes.Raw(EncodeReportRecord(record));
    WriteItems(RdfItemKind::Option, report.Options, bytes);
    WriteItems(RdfItemKind::HeadingLine, report.HeadingLines, bytes);
    WriteItems(RdfItemKind::Text, report.Texts, bytes);
    WriteItems(RdfItemKind::Label, report.Labels, bytes);
    return bytes.Bytes();
}

}  // namespace

std::string BuildReportDefinitionFile(const ReportDefinitionContents& contents) {
    const std::uint8_t version = contents.Header.Version;
    // A version-0 header has no count for common options, so a reader would never find them.
    if (version == 0 && !contents.CommonOptions.empty()) throw RunTimeError(err::kOverflow);

    RdfHeader header = contents.Header;
    std::size_t headings = 0;
    // The totals cover the common items as well as the reports' own. Heading lines start at 0
    // because there is no common list of them.
    std::size_t texts = contents.CommonTexts.size();
    std::size_t labels = contents.CommonLabels.size();
    std::size_t options = contents.CommonOptions.size();
    for (const RdfReport& report : contents.Reports) {
        headings += report.HeadingLines.size();
        texts += report.Texts.size();
        labels += report.Labels.size();
        options += report.Options.size();
    }
    header.DirectoryCount = Count16(contents.Reports.size());
    header.HeadingTotal = Count16(headings);
    header.TextTotal = Count16(texts);
    header.LabelTotal = Count16(labels);
    header.OptionTotal = Count16(options);
    header.BlockCount = Count16(contents.Blocks.size());
    header.CommonTextCount = Count16(contents.CommonTexts.size());
    header.CommonLabelCount = Count16(contents.CommonLabels.size());
    header.CommonOptionCount = version == 0 ? 0 : Count16(contents.CommonOptions.size());

    // Despite its name this holds the part between the directory and the first record, in the
    // order the parser reads it.
    ByteWriter head;
    for (const RdfTableBlock& block : contents.Blocks)
        EncodeRdfTableBlock(block, head);
    WriteItems(RdfItemKind::Text, contents.CommonTexts, head);
    WriteItems(RdfItemKind::Label, contents.CommonLabels, head);
    WriteItems(RdfItemKind::Option, contents.CommonOptions, head);

    // Directory entries have a fixed size, so the records' positions can be worked out before the
    // directory is encoded.
    const std::size_t directoryEnd =
        RdfHeaderSize(version) + contents.Reports.size() * kRdfProgramEntrySize;
    // Each record with its items, encoded apart first: the records go into the file smallest
    // first, so that the largest ends the file and every record begins within the 16-bit range
    // of the directory's positions. The directory keeps the setups' order.
    std::vector<std::string> encoded(contents.Reports.size());
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < contents.Reports.size(); ++i) {
        const RdfReport& report = contents.Reports[i];
        if (!report.HasRecord) continue;
        encoded[i] = EncodeReportWithItems(report);
        order.push_back(i);
    }
    // The stable sort leaves records of equal size in directory order, so the same contents give
    // the same file.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return encoded[a].size() < encoded[b].size();
    });
    std::vector<std::int16_t> positions(contents.Reports.size(), 0);
    std::string records;
    for (std::size_t i : order) {
        // The + 1 makes the position 1-based. With a directory end of 54 and 100 bytes of blocks
        // and common items, the first record begins at 155; if it takes 200 bytes, the second
        // begins at 355.
        const std::size_t position = directoryEnd + head.Size() + records.size() + 1;
        if (position > static_cast<std::size_t>(kMaxRdfRecordPosition))
            throw RunTimeError(err::kOverflow);
        positions[i] = static_cast<std::int16_t>(position);
        records += encoded[i];
    }
    ByteWriter directory;
    for (std::size_t i = 0; i < contents.Reports.size(); ++i) {
        RdfProgramEntry entry = contents.Reports[i].Entry;
        if (contents.Reports[i].HasRecord) entry.Position = positions[i];
        EncodeRdfProgramEntry(entry, directory);
    }

    // The parts must be joined in this order, since the positions were computed from it.
    std::string file = EncodeRdfHeader(header);
    file += directory.Bytes();
    file += head.Bytes();
    file += records;
    return file;
}

ReportDefinitionContents ParseReportDefinitionFile(std::string_view bytes) {
    ReportDefinitionContents c;
    c.Header = DecodeRdfHeader(bytes);
    const RdfHeader& h = c.Header;
    // A negative directory or block count would become a huge number in the casts below; the item
    // counts are tested by DecodeRdfItems.
    if (h.DirectoryCount < 0 || h.BlockCount < 0) throw RunTimeError(err::kInputPastEndOfFile);

    // Starting after 22 or 24 bytes depending on the version puts the reader on the first
    // directory entry.
    ByteReader in(bytes, RdfHeaderSize(h.Version));
    if (static_cast<std::size_t>(h.DirectoryCount) > in.Remaining() / kRdfProgramEntrySize)
        throw RunTimeError(err::kInputPastEndOfFile);
    for (std::int16_t k = 0; k < h.DirectoryCount; ++k) {
        RdfReport report;
        report.Entry = DecodeRdfProgramEntry(in);
        c.Reports.push_back(std::move(report));
    }
    // Compares with the 12-byte head, the least a block can take; 30 bytes left allow at most 2
    // blocks.
    if (static_cast<std::size_t>(h.BlockCount) > in.Remaining() / kRdfTableBlockHeadSize)
        throw RunTimeError(err::kInputPastEndOfFile);
    for (std::int16_t k = 0; k < h.BlockCount; ++k)
        c.Blocks.push_back(DecodeRdfTableBlock(in));
    c.CommonTexts = DecodeRdfItems(in, RdfItemKind::Text, h.CommonTextCount);
    c.CommonLabels = DecodeRdfItems(in, RdfItemKind::Label, h.CommonLabelCount);
    c.CommonOptions = DecodeRdfItems(in, RdfItemKind::Option, h.CommonOptionCount);

    const auto size = static_cast<std::int64_t>(bytes.size());
    for (RdfReport& report : c.Reports) {
        // Such an entry has no record, so HasRecord stays false and its item lists stay empty.
        if (report.Entry.Position < 1) continue;
        CheckRdfRecordPosition(report.Entry.Position, h, size);
        // A separate reader for each record, moved back by one for the 1-based position, lets the
        // records lie in an order other than the directory's.
        ByteReader record(bytes, static_cast<std::size_t>(report.Entry.Position) - 1);
        report.HasRecord = true;
        report.Record = DecodeReportRecord(record);
        // The item kinds lie one after another behind the record, so these four calls must keep
        // their order on the same reader.
        report.Options = DecodeRdfItems(record, RdfItemKind::Option, report.Record.OptionCount);
        report.HeadingLines =
            DecodeRdfItems(record, RdfItemKind::HeadingLine, report.Record.HeadingCount);
        report.Texts = DecodeRdfItems(record, RdfItemKind::Text, report.Record.TextCount);
        report.Labels = DecodeRdfItems(record, RdfItemKind::Label, report.Record.LabelCount);
    }
    return c;
}

}  // namespace jqv
