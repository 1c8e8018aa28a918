/*
 * Lists the processes that copy an operand's sign, test its exponent and mantissa, and reduce such
 * tests to a two-bit code, an all-zero exponent deciding first.
 */
#include "exp_core/classifier.hpp"

namespace corvel {

CORVEL_PROCESS(439, input_classifier, copy_sign)
CORVEL_PROCESS(635, input_classifier, classify)

CORVEL_PROCESS(444, operand_detector, pad)
CORVEL_PROCESS(446, operand_detector, test_group)
CORVEL_PROCESS(456, operand_detector, test_mantissa)
CORVEL_PROCESS(458, operand_detector, test_zeros)
CORVEL_PROCESS(459, operand_detector, test_ones)

CORVEL_PROCESS(773, conversion_detector, test_zeros)
CORVEL_PROCESS(774, conversion_detector, test_ones)

} // namespace corvel
