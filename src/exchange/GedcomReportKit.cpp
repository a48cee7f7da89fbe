#include "exchange/GedcomReportKit.h"

#include <cstring>
#include <memory>
#include <string>

#include "core/SharedState.h"
#include "exchange/GedcomReport.h"
#include "exchange/GedcomText.h"
#include "platform/Text.h"
#include "reportkit/PageEngine.h"
#include "reportkit/ReportOutput.h"
#include "reportkit/ReportRunState.h"
#include "reportkit/ReportStart.h"
#include "reportkit/WrappedText.h"

namespace jqv {

namespace {

class ReportKitGedcomReport : public GedcomReportOutput {
public:
    bool Begin(std::string_view setupCode) override {
        BeginReport(setupCode);
        return state().LastStatus == -1;
    }
    bool Open() override {
        OpenReportOutput();
        return state().LastStatus == -1;
    }
    void WriteLine(std::string_view line) override {
        // The line buffer is blank between lines: the line put ends where the line does, and the
        // engine need not look for its end through the buffer's blank rest.
        PutText(ReportRun().LineBuffer, 1, line);
        WriteReportLineWithin(line.size());
    }
    void WriteListedLine(std::string_view text, std::size_t level) override {
        constexpr GedcomTextForm kPrintable{.Printable = true};
        constexpr std::size_t kIndentRoom = 2 * kDeepestListedLevel;
        std::string& buffer = ReportRun().LineBuffer;
        const std::size_t room = GedcomTextRoom(text.size(), kPrintable);
        // A line wider than the buffer is cut as the buffer cuts any line.
        if (level > kDeepestListedLevel || kIndentRoom + room > buffer.size()) [[unlikely]]
            return GedcomReportOutput::WriteListedLine(text, level);
        // Composed in the report file where it can go there at once, as the line buffer would
        // pass it on; the room of the deepest indent is blanked whole there too.
        if (char* const at = ReportLineRoom(kIndentRoom + room)) [[likely]] {
            std::memset(at, ' ', kIndentRoom);
            char* const end = PutGedcomText(at + 2 * level, text, kPrintable);
            return EndReportLineInRoom(at, static_cast<std::size_t>(end - at));
        }
        // Else composed in the line buffer itself: the room of the deepest indent is blanked whole,
        // which takes no library call, and the bytes the text's room may have beyond it are
        // blanked again, so that the buffer stays blank past the line.
        char* const start = buffer.data();
        std::memset(start, ' ', kIndentRoom);
        char* const end = PutGedcomText(start + 2 * level, text, kPrintable);
        std::memset(end, ' ', room - text.size());
        WriteReportLineWithin(static_cast<std::size_t>(end - start));
    }
    void WriteWrappedLine(std::string_view line, std::size_t indent) override {
        SharedState& s = state();
        PageState& page = s.ReportPage;
        const std::size_t width =
            page.PrintWidth > 0 ? static_cast<std::size_t>(page.PrintWidth) : 0;
        if (RTrimView(line).size() <= width || indent >= width) return WriteLine(line);
        const std::int16_t keptIndent = page.IndentColumn;
        std::string& wrap = ReportRun().WrapBuffer;
        const std::size_t keptSize = wrap.size();
        PutText(ReportRun().LineBuffer, 1, line.substr(0, indent));
        page.IndentColumn = static_cast<std::int16_t>(indent + 1);
        page.CurrentColumn = page.IndentColumn;
        wrap.assign(line.substr(indent));
        WriteWrappedText();
        WriteReportLine();
        wrap.assign(keptSize, ' ');
        page.IndentColumn = keptIndent;
        page.CurrentColumn = keptIndent;
    }
    bool End() override {
        EndReport();
        return state().ReportOutput.RepeatPass == -1;
    }
};

}  // namespace

void InstallReportKitGedcomReport() {
    InstallGedcomReport(std::make_unique<ReportKitGedcomReport>());
}

}  // namespace jqv
