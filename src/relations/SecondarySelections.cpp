/*
 * Marks the chosen kinds of relatives of one person in an array of flags indexed by person id. The
 * relatives are found by following links and walking children and families, and each one passes
 * through the Adder, which alone decides whether a flag may change. The walks reuse the store's
 * current person and family records, so whatever is needed after a further read is copied first.
 */
#include "relations/SecondarySelections.h"

#include "core/SharedState.h"
#include "relations/PersonLinks.h"
#include "relations/SelectRuleModel.h"
#include "store/StoreState.h"

namespace jqv {

namespace {

class Adder {
public:
    explicit Adder(std::vector<std::int16_t>& flags) : flags_(flags) {}

    void Add(RecordNumber link) {
        const std::int32_t id = LinkedPersonId(link);
        // Id 0 stands for no person, and ids past the array are passed over because it is not
        // grown here: 101 flags take ids 1 to 100. A negative id becomes a huge unsigned number
        // and is refused as well.
        if (id == 0 || static_cast<std::size_t>(id) >= flags_.size()) return;
        std::int16_t& flag = flags_[static_cast<std::size_t>(id)];
        // An existing mark is kept, so meeting somebody twice does no harm.
        if (flag == 0) flag = kAddedRelativeMark;
    }
    void AddId(std::int32_t id) { Add(static_cast<RecordNumber>(id)); }

    // The father and mother of the person a link names.
    void AddParentsOf(RecordNumber link) {
        if (!ReadLinkedPerson(link)) return;
        const PersonRecord& person = Store().CurrentPerson;
        // Both links are taken from the shared record before either is added.
        const RecordNumber father = person.Father;
        const RecordNumber mother = person.Mother;
        Add(father);
        Add(mother);
    }

private:
    std::vector<std::int16_t>& flags_;
};

bool Has(std::int16_t bits, std::int16_t bit) {
    return (bits & bit) != 0;
}

}  // namespace

void AddSecondarySelections(std::int32_t personId, std::int16_t bits,
                            std::vector<std::int16_t>& flags) {
    if (!ReadLinkedPerson(static_cast<RecordNumber>(personId))) return;
    // A copy, because the reads below replace the store's current person while the links of the
    // original are still needed.
    const PersonRecord person = Store().CurrentPerson;
    Adder adder(flags);

    if (Has(bits, secondary::kParents)) {
        adder.Add(person.Father);
        adder.Add(person.Mother);
    }
    if (Has(bits, secondary::kSiblings)) {
        const auto addChild = [&adder](std::int32_t child) { adder.AddId(child); };
        // Full siblings come up under both parents and are marked once. The person itself comes up
        // too and takes the mark only if its own flag is 0.
        if (const std::int32_t father = LinkedPersonId(person.Father))
            ForEachChild(father, addChild);
        if (const std::int32_t mother = LinkedPersonId(person.Mother))
            ForEachChild(mother, addChild);
    }
    // One walk serves both options; with kSpouseOfChild alone the children are visited but not
    // marked.
    if (Has(bits, secondary::kChildren) || Has(bits, secondary::kSpouseOfChild)) {
        ForEachChild(personId, [&](std::int32_t child) {
            if (Has(bits, secondary::kChildren)) adder.AddId(child);
            if (!Has(bits, secondary::kSpouseOfChild)) return;
            // The child's record is current: its first family is its latest.
            const RecordNumber family = Store().CurrentPerson.FirstFamily;
            if (family != 0 && ReadLinkedFamily(family))
                adder.Add(OtherSpouseOf(Store().CurrentFamily, child));
        });
    }
    if (Has(bits, secondary::kSpouse) || Has(bits, secondary::kParentOfSpouse)) {
        ForEachFamily(person, [&](const FamilyRecord& family) {
            const RecordNumber spouse = OtherSpouseOf(family, personId);
            // A family without another spouse is skipped; returning true goes on to the next
            // family.
            if (spouse == 0) return true;
            if (Has(bits, secondary::kSpouse)) adder.Add(spouse);
            if (Has(bits, secondary::kParentOfSpouse)) adder.AddParentsOf(spouse);
            return true;
        });
    }
}

}  // namespace jqv
