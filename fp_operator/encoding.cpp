// From the operation flags to the operation field.
#include "fp_operator/encoding.hpp"

namespace corvel::fp {
namespace {

operation_code first_selected(const operation_flags& selected) {
    using enum operation_code;
    // The order of the rows is the priority. If both add and multiply are set, add wins because
    // its row comes first. Both accumulate flags lead to the same code.
    const std::pair<flag, operation_code> by_priority[] = {
        {selected.add, add},
        {selected.subtract, subtract},
        {selected.multiply, multiply},
        {selected.divide, divide},
        {selected.compare, compare},
        {selected.float_to_fixed, float_to_fixed},
        {selected.fixed_to_float, fixed_to_float},
        {selected.square_root, square_root},
        {selected.float_to_float, float_to_float},
        {selected.reciprocal, reciprocal},
        {selected.reciprocal_square_root, reciprocal_square_root},
        {selected.absolute, absolute},
        {selected.logarithm, logarithm},
        {selected.exponential, exponential},
        {selected.multiply_add, multiply_add},
        {selected.multiply_subtract, multiply_subtract},
        {selected.accumulate, accumulate},
        {selected.accumulate_negated, accumulate},
    };
    // A flag counts as selected only if it is exactly 1, so a row whose flag is 2 is passed over.
    for (auto [is_selected, code] : by_priority)
        if (is_selected) return code;
    return add;
}

operation_field field_of_code(context& cx, integer code, integer width) {
    const auto& constants = cx.constants<encoding_constants>();
    // A wrong width is only reported; the look-up below does not depend on it.
    if (width != width_of<operation_field>) cx.report(severity::error, constants.wrong_field_width);
    // The cast turns a negative code into a large unsigned one, so that a single comparison
    // rejects both ends of the range. A rejected code is reported and yields the initial field.
    if (unsigned(code) < constants.fields.size()) return constants.fields[code];
    cx.report(severity::error, constants.unknown_code, constants.valid_codes);
    return constants.initial_field;
}

} // namespace

integer count_selected(operation_flags selected) {
    return integer(std::ranges::count(selected.all(), 1, &flag::value));
}

operation_field encode_operation(context& cx, operation_flags selected) {
    // The remainder keeps the low three bits: multiply_add, 8, becomes 0 like add, and reciprocal,
    // 23, becomes 7 like square_root. The code therefore stays within the table of eight fields.
    return field_of_code(cx, integer(first_selected(selected)) % 8, width_of<operation_field>);
}

CORVEL_FP_SUBPROGRAM(128, field_of_code)
CORVEL_FP_SUBPROGRAM(130, count_selected)
CORVEL_FP_SUBPROGRAM(131, encode_operation)

} // namespace corvel::fp
