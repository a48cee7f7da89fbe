/*
 * Turns the bytes of a printer definition file into setup entries and back. Reading decodes the
 * header first, checks its setup count against the bytes at hand, and then takes the entries from
 * one reader that moves along the body. Writing goes the other way round: the body is laid out
 * first, because the header carries the length of the whole file. Each decoder and its encoder
 * must keep the same fields, order and widths, or files already written can no longer be read.
 */
#include "reportkit/PrinterDefinitionLayout.h"

#include "platform/RunTimeError.h"

namespace jqv {

namespace {

// The header's file length is a signed 16-bit number, so 32767 is the most it can state.
constexpr std::size_t kMaxFileLength = 32767;
// A name follows a single length byte, which can count no further than 255.
constexpr std::size_t kMaxNameLength = 255;

std::string_view Cut(std::string_view name) {
    return name.substr(0, std::min(name.size(), kMaxNameLength));
}

}  // namespace

// The fields take 3 + 1 + 2 + 2 + 2 bytes, the 10 of kPdfHeaderSize.
PdfHeader DecodePdfHeader(std::string_view bytes) {
    ByteReader in(bytes);
    PdfHeader h;
    h.Tag = in.Text(3);
    h.Version = in.U8();
    h.SetupCount = in.I16();
    h.DefaultSetup = in.I16();
    h.FileLength = in.I16();
    return h;
}

std::string EncodePdfHeader(const PdfHeader& header) {
    ByteWriter out;
    out.Text(header.Tag, 3);
    out.U8(header.Version);
    out.I16(header.SetupCount);
    out.I16(header.DefaultSetup);
    out.I16(header.FileLength);
    return out.Take();
}

// The texts take 110 bytes and the nine numbers 18, together the 128 of kPrinterSetupSize. The
// caller's reader is left right behind the record, at the length byte of the device name.
PrinterSetup DecodePrinterSetup(ByteReader& in) {
    PrinterSetup p;
    p.SetupName = in.Text(kPrinterSetupNameWidth);
    p.Description = in.Text(50);
    p.Destination = in.Text(5);
    p.FontSize = in.I16();
    p.FontStyle = in.I16();
    p.SymbolSet = in.Text(8);
    p.LineSymbols = in.Text(12);
    p.RegularBoxSymbols = in.Text(10);
    p.HilitedBoxSymbols = in.Text(10);
    p.FormWidth = in.I16();
    p.FormLength = in.I16();
    p.TopMargin = in.I16();
    p.BottomMargin = in.I16();
    p.InsideMargin = in.I16();
    p.OutsideMargin = in.I16();
    p.SetupOptions = in.I16();
    return p;
}

// Mirrors DecodePrinterSetup field by field; a width changed in one must change in the other and
// in kPrinterSetupSize.
std::string EncodePrinterSetup(const PrinterSetup& setup) {
    ByteWriter out;
    out.Text(setup.SetupName, kPrinterSetupNameWidth);
    out.Text(setup.Description, 50);
    out.Text(setup.Destination, 5);
    out.I16(setup.FontSize);
    out.I16(setup.FontStyle);
    out.Text(setup.SymbolSet, 8);
    out.Text(setup.LineSymbols, 12);
    out.Text(setup.RegularBoxSymbols, 10);
    out.Text(setup.HilitedBoxSymbols, 10);
    out.I16(setup.FormWidth);
    out.I16(setup.FormLength);
    out.I16(setup.TopMargin);
    out.I16(setup.BottomMargin);
    out.I16(setup.InsideMargin);
    out.I16(setup.OutsideMargin);
    out.I16(setup.SetupOptions);
    return out.Take();
}

PrinterDefinitionContents ParsePrinterDefinitionFile(std::string_view bytes) {
    PrinterDefinitionContents c;
    c.Header = DecodePdfHeader(bytes);
    const std::int16_t count = c.Header.SetupCount;
    // The subtraction cannot wrap, since decoding the header has already thrown for fewer than 10
    // bytes. A file of 400 bytes has room for 390 / 130 = 3 setups, so a count of 4 is turned down
    // here, before memory is reserved for it.
    if (count < 0 ||
        static_cast<std::size_t>(count) > (bytes.size() - kPdfHeaderSize) / kMinPrinterEntrySize)
        throw RunTimeError(err::kInputPastEndOfFile);
    ByteReader in(bytes, kPdfHeaderSize);
    c.Setups.reserve(static_cast<std::size_t>(count));
    for (std::int16_t i = 0; i < count; ++i) {
        PrinterSetupEntry entry;
        entry.Setup = DecodePrinterSetup(in);
        entry.DeviceName = in.CountedText();
        entry.FontName = in.CountedText();
        c.Setups.push_back(std::move(entry));
    }
    return c;
}

std::string BuildPrinterDefinitionFile(const std::vector<PrinterSetupEntry>& setups,
                                       std::int16_t defaultSetup) {
    ByteWriter body;
    for (const PrinterSetupEntry& entry : setups) {
        body.Raw(EncodePrinterSetup(entry.Setup));
        body.CountedText(Cut(entry.DeviceName));
        body.CountedText(Cut(entry.FontName));
        // Checked after each entry, which keeps both casts below in range: at 130 bytes or more an
        // entry, the limit is reached long before the count could pass 16 bits.
        if (kPdfHeaderSize + body.Size() > kMaxFileLength) throw RunTimeError(err::kOverflow);
    }
    PdfHeader header;
    header.Tag = std::string(kPdfTag);
    header.Version = kPdfVersion;
    header.SetupCount = static_cast<std::int16_t>(setups.size());
    header.DefaultSetup = defaultSetup;
    header.FileLength = static_cast<std::int16_t>(kPdfHeaderSize + body.Size());
    return EncodePdfHeader(header) + body.Bytes();
}

}  // namespace jqv
