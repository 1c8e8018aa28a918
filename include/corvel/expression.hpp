// Expressions over signals. `a & ~b` on signals computes nothing until its value is asked for, so one
// text serves twice: a process evaluates it, which compiles to straight code, and the elaboration walks
// it to find what the process is sensitive to. On plain values the same functions answer at once.
#pragma once

#include "corvel/logic.hpp"

#include <optional>

namespace corvel {

/// A handle, a part of a signal, or an expression that holds one.
template <class T> concept signal_like = std::remove_cvref_t<T>::is_signal;

/// An operand that is not a signal: held by reference where it is large and lives elsewhere.
template <class T> struct fixed_operand {
    T held;

    decltype(auto) value() const { return (held); }
    void for_each_signal(auto) const {}
};

template <class T> auto as_operand(T&& x) {
    using plain = std::remove_cvref_t<T>;
    if constexpr (signal_like<T>) return x.operand();
    else if constexpr (std::is_same_v<plain, char>) return fixed_operand<logic>{x};
    else if constexpr (std::is_array_v<plain>) return fixed_operand<decltype(logic_vector(x))>{x};
    else if constexpr (std::is_rvalue_reference_v<T&&>) return fixed_operand<plain>{x};
    else if constexpr (std::is_trivially_copyable_v<plain> && sizeof(plain) <= 8) return fixed_operand<plain>{x};
    else return fixed_operand<T>{x};
}

template <class... Operands> struct operand_list {
    decltype(auto) apply(const auto& function, auto&... values) const { return function(values...); }
    void for_each_signal(auto) const {}
};

template <class First, class... Rest> struct operand_list<First, Rest...> {
    First first;
    operand_list<Rest...> rest;

    operand_list(const First& first, const Rest&... rest) : first(first), rest{rest...} {}
    auto apply(const auto& function, auto&... values) const {
        auto&& value = first.value();
        return rest.apply(function, values..., value);
    }
    void for_each_signal(auto visit) const {
        first.for_each_signal(visit);
        rest.for_each_signal(visit);
    }
};

template <class Function, class... Operands> struct expression {
    static constexpr bool is_signal = true;

    Function function;
    operand_list<Operands...> operands;

    expression operand() const { return *this; }
    auto value() const { return operands.apply(function); }
    operator decltype(operands.apply(function))() const { return value(); }
    void for_each_signal(auto visit) const { operands.for_each_signal(visit); }
};

/// `function(arguments...)`, called with the signals' values whenever the expression is evaluated.
template <class Function, class... Arguments> auto of(Function function, Arguments&&... arguments) {
    return expression<Function, decltype(as_operand(std::declval<Arguments>()))...>{
        function, {as_operand(std::forward<Arguments>(arguments))...}};
}

/// Makes a function of values accept signals as well.
template <class Function> struct lifted {
    Function function;

    template <class... Arguments> auto operator()(Arguments&&... arguments) const {
        const auto deferred = of(function, std::forward<Arguments>(arguments)...);
        if constexpr ((signal_like<Arguments> || ...)) return deferred;
        else return deferred.value();
    }
};
template <class Function> lifted(Function) -> lifted<Function>;

// As in VHDL's concurrent statements, both sides of && and || are always evaluated.
#define CORVEL_LIFT_OPERATOR(symbol, Function) \
    template <class A, class B>                \
    requires signal_like<A> || signal_like<B>  \
    auto operator symbol(A&& a, B&& b) { return of(Function{}, std::forward<A>(a), std::forward<B>(b)); }
CORVEL_LIFT_OPERATOR(&, std::bit_and<>)
CORVEL_LIFT_OPERATOR(|, std::bit_or<>)
CORVEL_LIFT_OPERATOR(^, std::bit_xor<>)
CORVEL_LIFT_OPERATOR(==, std::equal_to<>)
CORVEL_LIFT_OPERATOR(!=, std::not_equal_to<>)
CORVEL_LIFT_OPERATOR(>, std::greater<>)
CORVEL_LIFT_OPERATOR(&&, std::logical_and<>)
CORVEL_LIFT_OPERATOR(||, std::logical_or<>)
#undef CORVEL_LIFT_OPERATOR
auto operator~(const signal_like auto& a) { return of(std::bit_not{}, a); }
auto operator!(const signal_like auto& a) { return of(std::logical_not{}, a); }

/// The last choice of a `when` that assigns nothing.
inline constexpr std::nullopt_t unaffected = std::nullopt;

struct first_match {
    auto operator()(const auto& otherwise) const { return otherwise; }

    template <class T> auto operator()(bool condition, const T& value, const auto&... rest) const {
        using result = std::conditional_t<std::is_same_v<decltype((*this)(rest...)), T>, T, std::optional<T>>;
        return condition ? result(value) : result((*this)(rest...));
    }
};

/// `when(c1, a, c2, b, otherwise)` is `a when c1 else b when c2 else otherwise`. Every choice is evaluated.
inline constexpr lifted<first_match> when{};

/// VHDL's "&", for elements and vectors.
inline constexpr lifted concat{[]<class... Parts>(const Parts&... parts) {
    logic_vector<(width_of<Parts> + ...)> whole;
    logic* next = whole.begin();
    ((store_at(next, parts), next += width_of<Parts>), ...);
    return whole;
}};

/// `(others => element)`.
template <int Width> inline constexpr lifted<logic_vector<Width> (*)(logic)> others{logic_vector<Width>::all};

/// '1' for true, '0' for false.
inline constexpr lifted as_logic{[](bool condition) { return logic::of_bit(condition); }};

inline constexpr lifted to_x01{[](logic a) { return ieee_tables::x01.elements[a.code]; }};

} // namespace corvel
