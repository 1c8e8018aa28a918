// A ROM as its source describes it: a case statement over the address, whose choices and words are constants.
#pragma once

#include "corvel/logic.hpp"

namespace corvel::rom_tables {

/// A ROM of any shape. With both widths 0 it stands for none.
struct rom {
    integer address_width, data_width;
    const logic *keys, *words;

    /// The word of the first key that the address begins with, code for code; else the others word.
    vector_ref read(vector_ref address) const {
        if (address.length() < address_width) check_size(downto(address_width - 1, 0), address.bounds);
        integer n = 0;
        while (n < 1 << address_width &&
               !std::equal(address.data, address.data + address_width, keys + n * address_width))
            ++n;
        return {words + n * data_width, downto(data_width - 1, 0)};
    }
};

template <int AddressWidth, int DataWidth> struct rom_block {
    static constexpr int address_width = AddressWidth, data_width = DataWidth, size = 1 << AddressWidth;
    using address = logic_vector<AddressWidth>;
    using word = logic_vector<DataWidth>;

    word initial_word; ///< of the result variable, which every choice assigns
    address keys[size];
    word words[size], others;

    rom view() const {
        return {AddressWidth, DataWidth, reinterpret_cast<const logic*>(keys),
                reinterpret_cast<const logic*>(words)};
    }
};

} // namespace corvel::rom_tables
