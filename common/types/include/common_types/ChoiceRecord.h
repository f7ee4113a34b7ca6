#ifndef COMMON_TYPES_CHOICERECORD_H
#define COMMON_TYPES_CHOICERECORD_H

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

namespace common_types {

// One of several sub-records, or none. Kind 0 is none, kind k the k-th alternative. Every alternative
// lives inline and keeps its address for the lifetime of the owner, like OptionalRecord.
template <class... Alternatives>
class ChoiceRecord {
public:
    static constexpr uint8_t KIND_COUNT = uint8_t(sizeof...(Alternatives));

    uint8_t kind() const { return m_kind; }

    template <class T>
    static constexpr uint8_t kindOf() {
        return kindIn<T>(std::index_sequence_for<Alternatives...>{});
    }

    // The alternative when it is the chosen one, else null.
    template <class T>
    T* get() {
        return m_kind == kindOf<T>() ? &std::get<T>(m_values) : nullptr;
    }
    template <class T>
    const T* get() const {
        return m_kind == kindOf<T>() ? &std::get<T>(m_values) : nullptr;
    }

    // Chooses the alternative (keeping its current contents) and returns its stable address.
    template <class T>
    T* emplace() {
        m_kind = kindOf<T>();
        return &std::get<T>(m_values);
    }
    template <class T>
    void set(const T& value) {
        std::get<T>(m_values) = value;
        m_kind = kindOf<T>();
    }
    // Chooses by number; false (and nothing changed) for a number beyond the alternatives.
    bool select(uint8_t kind) {
        if (kind > KIND_COUNT)
            return false;
        m_kind = kind;
        return true;
    }
    // Every alternative returns to its defaults.
    void clear() {
        m_values = std::tuple<Alternatives...>();
        m_kind = 0;
    }

    // Calls visit(alternative) for the chosen alternative; nothing for none.
    template <class Visit>
    void visitChosen(Visit&& visit) {
        visitChosenOf(*this, visit, std::index_sequence_for<Alternatives...>{});
    }
    template <class Visit>
    void visitChosen(Visit&& visit) const {
        visitChosenOf(*this, visit, std::index_sequence_for<Alternatives...>{});
    }

    bool isValid() const {
        bool valid = true;
        visitChosen([&valid](const auto& alternative) { valid = alternative.isValid(); });
        return valid;
    }
    bool operator==(const ChoiceRecord& other) const {
        if (m_kind != other.m_kind)
            return false;
        bool equal = true;
        visitChosen([&](const auto& alternative) {
            using T = std::decay_t<decltype(alternative)>;
            equal = alternative == std::get<T>(other.m_values);
        });
        return equal;
    }
    bool operator!=(const ChoiceRecord& other) const { return !(*this == other); }

private:
    template <class T, size_t... I>
    static constexpr uint8_t kindIn(std::index_sequence<I...>) {
        uint8_t kind = 0;
        ((std::is_same_v<T, Alternatives> ? (kind = uint8_t(I + 1)) : 0), ...);
        return kind;
    }
    template <class Self, class Visit, size_t... I>
    static void visitChosenOf(Self& self, Visit& visit, std::index_sequence<I...>) {
        ((self.m_kind == I + 1 ? (void)visit(std::get<I>(self.m_values)) : void()), ...);
    }

    std::tuple<Alternatives...> m_values;
    uint8_t m_kind = 0;
};

} // namespace common_types

#endif
