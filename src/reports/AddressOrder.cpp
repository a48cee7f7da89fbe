// The print order of a person's addresses: by from year, newest first.

#include "reports/AddressOrder.h"

#include <algorithm>
#include <string>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "reports/GroupSheetHelpers.h"
#include "store/AddressStore.h"

namespace jqv {

std::vector<RecordNumber> OrderAddressChains(std::vector<std::int16_t>& heads) {
    SharedState& s = state();
    const auto limit = static_cast<std::size_t>(AddressChainLimit());
    std::vector<RecordNumber> order;
    std::vector<std::string> keys;
    std::vector<RecordNumber> seen;
    for (std::size_t i = 0; i < heads.size() && order.size() < limit && seen.size() < limit; ++i) {
        const RecordNumber id = heads[i];
        if (id == 0 || std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
        seen.push_back(id);
        ReadAddressRecord(id);
        if (s.LastStatus != -1) continue;
        const AddressRecordPrefix a = s.Store.CurrentAddressPrefix;
        if (a.Next != 0) heads.push_back(a.Next);
        // The key is the from year and month-day, zero-filled; only its year is compared.
        const std::string key =
            FormatUnsignedZeroPadded(a.FromYear, 4) + FormatUnsignedZeroPadded(a.FromMonthDay, 4);
        std::size_t at = order.size();
        while (at > 0 && keys[at - 1].compare(0, 4, key, 0, 4) < 0)
            --at;
        order.insert(order.begin() + static_cast<std::ptrdiff_t>(at), id);
        keys.insert(keys.begin() + static_cast<std::ptrdiff_t>(at), key);
    }
    return order;
}

}  // namespace jqv
