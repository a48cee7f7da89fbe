#pragma once
// A table by person id for a run of the horizontal box chart whose entries are written only as
// they are set, so that a chart that names a few of thousands of persons touches only the room
// of those; whether an entry is set is kept apart, one bit by person.

#include <cstddef>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

namespace jqv {

template <typename T>
class ChartPersonTable {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    // Persons 0 to count - 1, none of them set.
    void Reset(std::size_t count) {
        set_.assign(count, false);
        slots_ = std::make_unique_for_overwrite<Slot[]>(count);
    }
    bool Empty() const { return set_.empty(); }
    bool Holds(std::size_t person) const { return person < set_.size() && set_[person]; }
    // The person's entry; T{} where none is set.
    T Get(std::size_t person) const {
        T value{};
        if (Holds(person)) std::memcpy(&value, slots_[person].Bytes, sizeof(T));
        return value;
    }
    // Sets the entry of a person of the table; nothing for one past it.
    void Set(std::size_t person, const T& value) {
        if (person >= set_.size()) return;
        std::memcpy(slots_[person].Bytes, &value, sizeof(T));
        set_[person] = true;
    }

private:
    struct Slot {
        alignas(T) unsigned char Bytes[sizeof(T)];
    };
    std::unique_ptr<Slot[]> slots_;
    std::vector<bool> set_;
};

}  // namespace jqv
