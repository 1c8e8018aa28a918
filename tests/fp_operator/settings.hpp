// Lists of generics for the checker and the latency calculators, each named by its position.
#pragma once

#include "corvel/address.hpp"

#include <vector>

namespace corvel::test {

/// A generic named alone is set to 1.
template <class Position> struct setting {
    setting(Position which, integer value = 1) : which(which), value(value) {}
    Position which;
    integer value;
};
template <class Position> using settings = std::vector<setting<Position>>;

template <class Position> settings<Position> operator+(settings<Position> first, const settings<Position>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

} // namespace corvel::test
