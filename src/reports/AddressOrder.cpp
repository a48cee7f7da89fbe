// The print order of a person's addresses: by from year, newest first.

#include "reports/AddressOrder.h"

#include <algorithm>
#include <string>

#include "core/NumberTexts.h"
#include "core/SharedState.h"
#include "reports/GroupSheetHelpers.h"
#include "store/AddressStore.h"
#include "store/ChainWalk.h"
#include "store/StoreState.h"

namespace jqv {

std::vector<RecordNumber> OrderAddressChains(std::vector<std::int16_t>& heads) {
    std::vector<RecordNumber> order;
    std::vector<std::string> keys;
    // The chains are walked as one: an address met twice is a damaged link.
    ChainWalk addresses(ChainDataset::Addresses);
    for (std::size_t i = 0; i < heads.size(); ++i) {
        const RecordNumber id = heads[i];
        if (id == 0) continue;
        if (!addresses.Visit(id)) break;
        if (!ReadAddressRecord(id)) continue;
        const AddressRecordPrefix a = Store().CurrentAddressPrefix;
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
