#include "charts/FamilyPathSearch.h"

#include "core/MessageFacility.h"
#include "core/SharedState.h"
#include "relations/PersonLinks.h"
#include "store/PersonStore.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

// The father and the mother of a person, 0 for a missing one or a link outside the file.
struct Parents {
    std::int32_t Father = 0;
    std::int32_t Mother = 0;
};

Parents ParentsOf(std::int32_t id) {
    if (!ReadPersonRecord(static_cast<RecordNumber>(id))) return {};
    const PersonRecord& person = Store().CurrentPerson;
    return {FollowedPersonId(person.Father), FollowedPersonId(person.Mother)};
}

// Puts from at the level length of the path and follows the back-links down to the person whose
// back-link is itself; the sign says which search found them. The level reached is returned.
std::int16_t FollowBackLinks(const std::vector<std::int32_t>& backLinks, std::int32_t from,
                             int sign, std::int16_t length, std::vector<std::int16_t>& path) {
    std::int32_t person = from;
    path[static_cast<std::size_t>(length)] = static_cast<std::int16_t>(person);
    while (length < kLongestFamilyPath) {
        const std::int32_t link = sign * backLinks[static_cast<std::size_t>(person)];
        if (link == person || link <= 0) break;
        person = link;
        path[static_cast<std::size_t>(++length)] = static_cast<std::int16_t>(person);
    }
    return length;
}

}  // namespace

bool FindFamilyPath(std::int16_t id1, std::int16_t id2, FamilyPath& path) {
    const std::int32_t count = LinkedPersonId(static_cast<RecordNumber>(id1)) == 0
                                   ? 0
                                   : DecodeRecordNumber(Store().NameHeader.PersonCount);
    path = FamilyPath{};
    // Indexed by person id; entry 0 is marked from the start so missing parents are never queued.
    std::vector<std::int32_t> backLinks(static_cast<std::size_t>(count) + 1, 0);
    std::vector<std::int32_t> queue;
    queue.reserve(static_cast<std::size_t>(count));
    backLinks[0] = 1;

    ShowMessage("HBOXM010");
    backLinks[static_cast<std::size_t>(id1)] = id1;
    queue.push_back(id1);
    for (std::size_t next = 0; next < queue.size(); ++next) {
        const std::int32_t person = queue[next];
        const Parents parents = ParentsOf(person);
        for (const std::int32_t parent : {parents.Father, parents.Mother}) {
            if (backLinks[static_cast<std::size_t>(parent)] != 0) continue;
            backLinks[static_cast<std::size_t>(parent)] = person;
            queue.push_back(parent);
        }
    }

    std::int32_t common = 0;
    std::int32_t foundFrom = 0;
    if (backLinks[static_cast<std::size_t>(id2)] > 0) {
        common = id2;
    } else {
        ShowMessage("HBOXM011");
        queue.clear();
        backLinks[static_cast<std::size_t>(id2)] = -id2;
        queue.push_back(id2);
        for (std::size_t next = 0; next < queue.size() && common == 0; ++next) {
            const std::int32_t person = queue[next];
            const Parents parents = ParentsOf(person);
            for (const std::int32_t parent : {parents.Father, parents.Mother}) {
                if (parent == 0) continue;
                const std::int32_t link = backLinks[static_cast<std::size_t>(parent)];
                if (link > 0) {
                    common = parent;
                    foundFrom = person;
                    break;
                }
                if (link == 0) {
                    backLinks[static_cast<std::size_t>(parent)] = -person;
                    queue.push_back(parent);
                }
            }
        }
        if (common == 0) {
            ShowMessage("HBOXM012");
            return false;
        }
    }

    path.CommonAncestor = static_cast<std::int16_t>(common);
    path.Path2[0] = path.CommonAncestor;
    path.Path1Length = FollowBackLinks(backLinks, common, 1, 0, path.Path1);
    if (foundFrom != 0) path.Path2Length = FollowBackLinks(backLinks, foundFrom, -1, 1, path.Path2);
    return true;
}

}  // namespace jqv
