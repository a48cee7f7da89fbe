#include "core/InitDataFileLayout.h"

#include <cstdint>
#include <limits>

#include "platform/RunTimeError.h"
#include "platform/Text.h"

namespace jqv {

namespace {

constexpr std::string_view kLineEnd = "\r\n";
constexpr std::size_t kMaxPosition = std::numeric_limits<std::int16_t>::max();

std::size_t LinesSize(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + kLineEnd.size();
    return size;
}

std::size_t DigitCount(std::size_t value) {
    return Decimal(static_cast<std::int64_t>(value)).size();
}

// The directory's size when the positions have the given digit counts.
std::size_t DirectorySize(const std::vector<InitSectionSource>& sections,
                          const std::vector<std::size_t>& digits) {
    std::size_t size = DigitCount(sections.size()) + kLineEnd.size();
    for (std::size_t i = 0; i < sections.size(); ++i)
        size += sections[i].Name.size() + 1 + digits[i] + kLineEnd.size();
    return size;
}

// 1-based positions of the sections' first lines. The directory's size depends on the digit
// counts of the positions it holds; starting from one digit each, the counts can only grow, so
// the loop settles within a few rounds.
std::vector<std::size_t> SectionPositions(const std::vector<InitSectionSource>& sections) {
    std::vector<std::size_t> digits(sections.size(), 1);
    std::vector<std::size_t> positions(sections.size(), 0);
    for (;;) {
        std::size_t offset = DirectorySize(sections, digits);
        bool settled = true;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            positions[i] = offset + 1;
            offset += LinesSize(sections[i].Lines);
            const std::size_t needed = DigitCount(positions[i]);
            if (needed != digits[i]) settled = false;
            digits[i] = needed;
        }
        if (settled) return positions;
    }
}

}  // namespace

std::string BuildInitDataFile(const std::vector<InitSectionSource>& sections) {
    const std::vector<std::size_t> positions = SectionPositions(sections);
    std::string file = Decimal(static_cast<std::int64_t>(sections.size()));
    file += kLineEnd;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (positions[i] > kMaxPosition) throw RunTimeError(err::kOverflow);
        file += sections[i].Name;
        file += ',';
        file += Decimal(static_cast<std::int64_t>(positions[i]));
        file += kLineEnd;
    }
    for (const InitSectionSource& section : sections) {
        for (const std::string& line : section.Lines) {
            file += line;
            file += kLineEnd;
        }
    }
    return file;
}

}  // namespace jqv
