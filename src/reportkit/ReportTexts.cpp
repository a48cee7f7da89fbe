#include "reportkit/ReportTexts.h"

#include "core/SharedState.h"
#include "platform/Text.h"
#include "reportkit/ReportChains.h"
#include "reportkit/ReportDefinitionLayout.h"
#include "reportkit/ReportState.h"

namespace jqv {

namespace {

constexpr std::size_t kTextNameWidth = 8;
constexpr std::size_t kLabelKeyWidth = 5;

// A name longer than its field matches nothing; a shorter one is blank-padded.
std::int16_t FindByKey(const TextPool& pool, std::int16_t ReportDirectoryEntry::*head,
                       std::string_view key, std::size_t width) {
    std::int16_t cell = 0;
    if (key.size() <= width) {
        const std::string padded = Fit(key, width);
        cell = FindInReportChains(pool, head, [&padded, width](const std::string& stored) {
            return stored.size() >= width && stored.compare(0, width, padded) == 0;
        });
    }
    state().FoundFlag = cell != 0 ? -1 : 0;
    return cell;
}

const std::string* StoredAt(const TextPool& pool, std::int16_t cell) {
    return cell > 0 && cell <= pool.Size() ? &pool.Texts[cell] : nullptr;
}

}  // namespace

std::int16_t FindReportText(std::string_view name) {
    return FindByKey(Reports().ReportTexts, &ReportDirectoryEntry::TextHead, name, kTextNameWidth);
}

std::int16_t FindReportField(std::string_view key) {
    return FindByKey(Reports().FieldLabels, &ReportDirectoryEntry::LabelHead, key, kLabelKeyWidth);
}

std::string ReportTextAt(std::int16_t cell) {
    const std::string* stored = StoredAt(Reports().ReportTexts, cell);
    return stored ? ReportTextBody(*stored) : std::string();
}

std::string FieldLabelVariant(std::int16_t cell, char variant) {
    const std::string* stored = StoredAt(Reports().FieldLabels, cell);
    if (!stored) return {};
    const FieldLabelParts parts = SplitFieldLabel(*stored);
    switch (variant) {
        case 'A':
            return parts.A;
        case 'L':
            return parts.L;
        case 'H':
            return parts.H;
        default:
            return {};
    }
}

int FieldLabelWidth(std::int16_t cell) {
    const std::string* stored = StoredAt(Reports().FieldLabels, cell);
    return stored ? SplitFieldLabel(*stored).Width : 0;
}

}  // namespace jqv
