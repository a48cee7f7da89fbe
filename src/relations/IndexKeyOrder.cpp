#include "relations/IndexKeyOrder.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/RunTimeError.h"
#include "relations/IndexKeys.h"
#include "relations/IndexState.h"
#include "relations/PersonSortKey.h"
#include "store/RecordNumber.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

bool TextFieldInKey() {
    const IndexState& index = Index();
    const auto count = static_cast<std::size_t>(std::clamp<std::int16_t>(
        index.IndexKeyCount, 0, static_cast<std::int16_t>(index.IndexKeyWords.size() - 1)));
    for (std::size_t k = 1; k <= count; ++k)
        if (IsTextField(HighByteOf(index.IndexKeyWords[k]))) return true;
    return false;
}

}  // namespace

KeyOrder OrderOfPersons(std::span<const std::int16_t> ids) {
    if (!PrepareCollatingTable(TextFieldInKey())) return KeyOrder::Unknown;
    const PersonSortKey builder;
    const auto length = static_cast<std::size_t>(builder.Length());
    const std::int32_t persons = DecodeRecordNumber(Store().NameHeader.PersonCount);
    std::vector<unsigned char> previous(length);
    std::vector<unsigned char> current(length);
    bool first = true;
    for (const std::int16_t id : ids) {
        if (id < 1 || id > persons) continue;
        try {
            builder.BuildInWalk(id, current.data());
        } catch (const RunTimeError&) {
            continue;
        }
        if (!first && std::memcmp(previous.data(), current.data(), length) >= 0) {
            builder.FinishWalk();
            return KeyOrder::Broken;
        }
        first = false;
        previous.swap(current);
    }
    builder.FinishWalk();
    return KeyOrder::Ascending;
}

}  // namespace jqv
