/*
 * Turns the printer setups source into the contents of a printer definition file and back, and
 * lists a compiled file. Reading goes line by line: a header opens a setup with blank fields,
 * ApplyLine fills it, and Finished closes it when the next header or the end of the input comes.
 * Writing joins the SetupText of each setup, then puts the text through the reader and compares
 * the rebuilt files before returning it. The helpers throw SourceProblem without a place;
 * ReadPrinterSource adds the file name and line.
 */
#include "defc/PrinterSources.h"

#include <array>
#include <set>
#include <vector>

#include "defc/DefcError.h"
#include "defc/InitSourceReader.h"
#include "defc/PrintableText.h"
#include "defc/RowNotation.h"
#include "defc/SourceFiles.h"
#include "defc/SourceLines.h"
#include "defc/SourceWords.h"
#include "platform/RunTimeError.h"
#include "platform/Text.h"
#include "reportkit/PrinterSymbolSets.h"

namespace jqv::defc {

namespace {

constexpr char kLineEnd = '\n';
constexpr std::size_t kMaxName = 255;

// Pairs a word of the options line with its bit. The one table serves both OptionBits and
// OptionWords, so a word added to it can be read and written alike.
struct OptionWord {
    std::string_view Word;
    std::int16_t Bit;
};
constexpr std::array<OptionWord, 5> kOptionWords = {{{"single-side", kSetupSingleSide},
                                                     {"form-feed", kSetupFormFeed},
                                                     {"page-wait", kSetupPageWait},
                                                     {"portrait", kSetupPortrait},
                                                     {"landscape", kSetupLandscape}}};

// A text of at most width characters, blank-padded to it (width 0: as it stands, at most 255).
std::string FieldText(std::string_view rest, std::size_t width, const std::string& keyword) {
    const std::string text = RowFromSource(rest);
    // The length is checked before padding, so a text that is too long is an error. With width 5,
    // FILE becomes "FILE" and one blank, while a six-character text is refused.
    const std::size_t most = width == 0 ? kMaxName : width;
    if (text.size() > most)
        throw SourceProblem(keyword + " is at most " + std::to_string(most) + " characters");
    return width == 0 ? text : Fit(text, width);
}

std::string Symbols(std::string_view rest, std::size_t count, const std::string& keyword) {
    std::string symbols;
    for (std::int16_t code : Numbers(rest, count, keyword)) {
        // Each symbol is stored as one byte, so the range is checked before Chr gets the code.
        if (code < 0 || code > 255) throw SourceProblem("a symbol is a character code 0 to 255");
        symbols += Chr(code);
    }
    return symbols;
}

std::int16_t OptionBits(std::string_view rest) {
    std::int16_t bits = 0;
    // TakeWord shortens rest until nothing is left. Bits are combined with OR, so the order of the
    // words does not matter, a repeated word changes nothing, and an empty line gives 0.
    while (!rest.empty()) {
        const std::string word = TakeWord(rest);
        if (word.empty()) continue;
        bool known = false;
        for (const OptionWord& option : kOptionWords) {
            if (option.Word == word) {
                bits = static_cast<std::int16_t>(bits | option.Bit);
                known = true;
            }
        }
        if (!known) throw SourceProblem("unknown option '" + word + "'");
    }
    return bits;
}

// A setup being read, with what its section gave explicitly.
struct SetupSource {
    PrinterSetupEntry Entry;
    // The keywords already met in this section; ApplyLine refuses a second line with the same one.
    std::set<std::string> Seen;
    // Set by any of the three symbol lines; Finished then leaves the symbol strings alone and does
    // not call ApplySymbolSet.
    bool OwnSymbols = false;
};

// Starts each text field of the setup as blanks at its full width, so a field whose line is left
// out still has the width the others are padded to. The widths here must match those in ApplyLine.
SetupSource NewSetup(const std::string& name) {
    if (name.size() > kPrinterSetupNameWidth)
        throw SourceProblem("a setup name is at most 15 characters");
    SetupSource s;
    PrinterSetup& p = s.Entry.Setup;
    p.SetupName = Fit(name, kPrinterSetupNameWidth);
    p.Description = Fit("", 50);
    p.Destination = Fit("", 5);
    p.SymbolSet = Fit("", 8);
    p.LineSymbols = Fit("", 12);
    p.RegularBoxSymbols = Fit("", 10);
    p.HilitedBoxSymbols = Fit("", 10);
    return s;
}

// Takes the first word as the keyword and hands the remainder to the parser for that field. A new
// keyword needs a branch here and a line in SetupText, or PrinterSourceText cannot give the field
// back.
void ApplyLine(std::string_view line, SetupSource& s) {
    std::string_view rest = line;
    const std::string keyword = TakeWord(rest);
    if (!s.Seen.insert(keyword).second) throw SourceProblem(keyword + " appears twice");
    PrinterSetup& p = s.Entry.Setup;
    if (keyword == "description") {
        p.Description = FieldText(rest, 50, keyword);
    } else if (keyword == "destination") {
        p.Destination = FieldText(rest, 5, keyword);
    } else if (keyword == "font") {
        s.Entry.FontName = FieldText(rest, 0, keyword);
    } else if (keyword == "device") {
        s.Entry.DeviceName = FieldText(rest, 0, keyword);
    } else if (keyword == "size") {
        p.FontSize = Numbers(rest, 1, keyword)[0];
    } else if (keyword == "style") {
        p.FontStyle = Numbers(rest, 1, keyword)[0];
    } else if (keyword == "symbols") {
        p.SymbolSet = FieldText(rest, 8, keyword);
    } else if (keyword == "line-symbols") {
        // The symbol strings are exactly as long as their count of codes, 12 here and 10 for each
        // box string, so they need no padding.
        p.LineSymbols = Symbols(rest, 12, keyword);
        s.OwnSymbols = true;
    } else if (keyword == "box-symbols") {
        p.RegularBoxSymbols = Symbols(rest, 10, keyword);
        s.OwnSymbols = true;
    } else if (keyword == "hilite-symbols") {
        p.HilitedBoxSymbols = Symbols(rest, 10, keyword);
        s.OwnSymbols = true;
    } else if (keyword == "form") {
        const std::vector<std::int16_t> n = Numbers(rest, 2, keyword);
        p.FormWidth = n[0];
        p.FormLength = n[1];
    } else if (keyword == "margins") {
        const std::vector<std::int16_t> n = Numbers(rest, 4, keyword);
        p.TopMargin = n[0];
        p.BottomMargin = n[1];
        p.InsideMargin = n[2];
        p.OutsideMargin = n[3];
    } else if (keyword == "options") {
        p.SetupOptions = OptionBits(rest);
    } else {
        throw SourceProblem("unknown line '" + keyword + "'");
    }
}

// A named set gives the strings its section did not give.
PrinterSetupEntry Finished(SetupSource& s) {
    // This has to wait until the section is complete, because the symbols line and the explicit
    // symbol lines may come in any order.
    if (!s.OwnSymbols) ApplySymbolSet(s.Entry.Setup);
    return s.Entry;
}

// Puts a blank before each code, so the result can follow a keyword directly: codes 45 and 124
// give " 45 124".
std::string Codes(std::string_view symbols) {
    std::string text;
    for (char c : symbols)
        text += ' ' + Decimal(Asc(c));
    return text;
}

std::string OptionWords(std::int16_t bits) {
    std::string text;
    // Bits are cleared from left as their words are written. Whatever remains has no word and
    // would be lost in the source, so it is an error.
    std::int16_t left = bits;
    for (const OptionWord& option : kOptionWords) {
        if ((bits & option.Bit) == 0) continue;
        text += ' ' + std::string(option.Word);
        left = static_cast<std::int16_t>(left & ~option.Bit);
    }
    if (left != 0) throw SourceProblem("option bits " + Decimal(left) + " have no word");
    return text;
}

std::string SetupText(const PrinterSetupEntry& entry, bool isDefault) {
    const PrinterSetup& p = entry.Setup;
    // The fixed-width fields lose their padding here; reading the source pads them again.
    std::string text = '[' + RTrim(p.SetupName) + ']' + kLineEnd;
    if (isDefault) text += std::string("@default") + kLineEnd;
    text += "description " + RowToSource(RTrim(p.Description)) + kLineEnd;
    text += "destination " + RowToSource(RTrim(p.Destination)) + kLineEnd;
    text += "font " + RowToSource(entry.FontName) + kLineEnd;
    // The line is left out for an empty name, which is also what a setup has when its section
    // gives no device.
    if (!entry.DeviceName.empty()) text += "device " + RowToSource(entry.DeviceName) + kLineEnd;
    text += "size " + Decimal(p.FontSize) + kLineEnd;
    text += "style " + Decimal(p.FontStyle) + kLineEnd;
    text += "symbols " + RowToSource(RTrim(p.SymbolSet)) + kLineEnd;
    SymbolStrings named;
    // The codes are written when the set is unknown or any string differs from it. All three lines
    // go together, because a single one already keeps Finished from filling in the others.
    if (!NamedSymbolSet(p.SymbolSet, named) || named.Line != p.LineSymbols ||
        named.RegularBox != p.RegularBoxSymbols || named.HilitedBox != p.HilitedBoxSymbols) {
        text += "line-symbols" + Codes(p.LineSymbols) + kLineEnd;
        text += "box-symbols" + Codes(p.RegularBoxSymbols) + kLineEnd;
        text += "hilite-symbols" + Codes(p.HilitedBoxSymbols) + kLineEnd;
    }
    text += "form " + Decimal(p.FormWidth) + ' ' + Decimal(p.FormLength) + kLineEnd;
    text += "margins " + Decimal(p.TopMargin) + ' ' + Decimal(p.BottomMargin) + ' ' +
            Decimal(p.InsideMargin) + ' ' + Decimal(p.OutsideMargin) + kLineEnd;
    text += "options" + OptionWords(p.SetupOptions) + kLineEnd;
    return text;
}

}  // namespace

// Collects finished setups in file order, then builds the file once to get a header that agrees
// with them.
PrinterDefinitionContents ReadPrinterSource(std::string_view bytes, const std::string& fileName) {
    std::vector<PrinterSetupEntry> setups;
    std::vector<SetupSource> open;  // the section being read, at most one
    std::set<std::string> names;
    // Zero means that no @default line has been met; setup numbers start at 1.
    std::int16_t defaultSetup = 0;
    for (const SourceLine& line : ReadSourceLines(bytes)) {
        try {
            const std::string section = SectionHeaderName(line.Text);
            if (!section.empty()) {
                // The previous setup must be finished and stored before assign replaces it. This
                // is also what keeps setups.size() equal to the number of sections before the open
                // one.
                if (!open.empty()) setups.push_back(Finished(open.back()));
                open.assign(1, NewSetup(section));
                if (!names.insert(section).second)
                    throw SourceProblem("setup " + section + " appears twice");
            } else if (open.empty()) {
                throw SourceProblem("a line before the first setup");
            } else if (TrimTrailingWhiteSpace(line.Text) == "@default") {
                if (defaultSetup != 0) throw SourceProblem("@default appears twice");
                // The open setup is not in the list yet, so its number is one more than the size:
                // in the third section two are stored, giving 3.
                defaultSetup = static_cast<std::int16_t>(setups.size() + 1);
            } else {
                ApplyLine(line.Text, open.back());
            }
        } catch (const SourceProblem& problem) {
            throw DefcError(fileName, line.Number, problem.what());
        }
    }
    // No header follows the last section, so it is finished here.
    if (!open.empty()) setups.push_back(Finished(open.back()));
    // Checked before the build, since the fallback default of 1 needs a first setup.
    if (setups.empty()) throw DefcError(fileName, 0, "the file has no printer setup");

    PrinterDefinitionContents contents;
    contents.Setups = std::move(setups);
    try {
        // The header is decoded from a freshly built file instead of being filled in by hand, so
        // its counts and lengths come from the same code that writes the file.
        contents.Header = DecodePdfHeader(
            BuildPrinterDefinitionFile(contents.Setups, defaultSetup == 0 ? 1 : defaultSetup));
    } catch (const RunTimeError&) {
        throw DefcError(fileName, 0, "the setups do not fit a file of 32767 bytes");
    }
    return contents;
}

std::string CompilePrinterSetups(const std::filesystem::path& source) {
    std::error_code ec;
    // The error_code form does not throw, so a path that cannot be examined gives an empty result,
    // just as a missing file does.
    if (!std::filesystem::is_regular_file(source, ec)) return {};
    const PrinterDefinitionContents contents =
        ReadPrinterSource(ReadFileBytes(source), source.string());
    return BuildPrinterDefinitionFile(contents.Setups, contents.Header.DefaultSetup);
}

std::string PrinterSourceText(const PrinterDefinitionContents& contents) {
    const std::int16_t defaultSetup = contents.Header.DefaultSetup;
    // A number outside 1 to the count would match no setup below, so no section would get @default
    // and reading back would silently choose the first.
    if (defaultSetup < 1 || static_cast<std::size_t>(defaultSetup) > contents.Setups.size())
        throw SourceProblem("the default setup " + Decimal(defaultSetup) +
                            " is not one of the setups");
    std::string text;
    // The index starts at 0 and the default number at 1, hence i + 1.
    for (std::size_t i = 0; i < contents.Setups.size(); ++i)
        text += SetupText(contents.Setups[i], i + 1 == static_cast<std::size_t>(defaultSetup));
    PrinterDefinitionContents again;
    try {
        // Reading the new text back finds values the notation cannot hold, such as two setups with
        // the same name.
        again = ReadPrinterSource(text, std::string(kPrintersSourceName));
    } catch (const DefcError& error) {
        // The reader's error becomes a SourceProblem, the type this function promises its callers.
        throw SourceProblem(error.what());
    }
    // Both sides are built anew from their setups and default number, so the comparison covers the
    // stored bytes and not just single fields.
    if (BuildPrinterDefinitionFile(again.Setups, again.Header.DefaultSetup) !=
        BuildPrinterDefinitionFile(contents.Setups, defaultSetup))
        throw SourceProblem("the printer setups cannot be written as a source exactly");
    return text;
}

// Texts stand between bars so that their padding shows. The options are printed as a number,
// because OptionWords would throw on a bit without a word and cut the listing short.
void PrintPrinterSetups(std::string_view bytes, std::ostream& out) {
    const PrinterDefinitionContents c = ParsePrinterDefinitionFile(bytes);
    const PdfHeader& h = c.Header;
    out << "Printer definition file\n"
        << "Tag " << Printable(h.Tag) << "  version " << int(h.Version) << "  setups "
        << h.SetupCount << "  default " << h.DefaultSetup << "  file length " << h.FileLength
        << "\n";
    for (std::size_t i = 0; i < c.Setups.size(); ++i) {
        const PrinterSetupEntry& e = c.Setups[i];
        const PrinterSetup& p = e.Setup;
        out << "\nSetup " << (i + 1) << " |" << Printable(p.SetupName) << "| |"
            << Printable(p.Description) << "|\n"
            << "  destination |" << Printable(p.Destination) << "|  font |" << Printable(e.FontName)
            << "| " << p.FontSize << " style " << p.FontStyle << "  device |"
            << Printable(e.DeviceName) << "|\n"
            << "  symbols |" << Printable(p.SymbolSet) << "| line" << Codes(p.LineSymbols)
            << "\n    box" << Codes(p.RegularBoxSymbols) << "\n    hilite"
            << Codes(p.HilitedBoxSymbols) << "\n"
            << "  form " << p.FormWidth << " x " << p.FormLength << "  margins " << p.TopMargin
            << ' ' << p.BottomMargin << ' ' << p.InsideMargin << ' ' << p.OutsideMargin
            << "  options " << p.SetupOptions << "\n";
    }
}

}  // namespace jqv::defc
