// Holds the exponential core's integer arithmetic against the true exponential, for every operand of either
// sign with an exponent field from 98 to 134, and prints the worst error in ulp and the share of results that
// are correctly rounded. Where e^x overflows or underflows a float, the arithmetic defines +infinity or +0:
// those results are counted as correct if they are that, and have no error in ulp.
#include "tests/support/exponential_reference.hpp"

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using namespace corvel::test;

constexpr std::uint32_t first_field = 98, last_field = 134;
constexpr std::uint64_t operands_of_a_sign = std::uint64_t{last_field - first_field + 1} << 23;
constexpr std::uint64_t operand_count = 2 * operands_of_a_sign, batch = 1 << 16;

std::uint32_t operand_at(std::uint64_t index) {
    const auto sign = std::uint32_t(index / operands_of_a_sign);
    return sign << 31 | ((first_field << 23) + std::uint32_t(index % operands_of_a_sign));
}

/// Each on a cache line of its own, as each thread keeps one.
struct alignas(64) tally {
    std::uint64_t correctly_rounded = 0, beyond_range = 0, infinities = 0, zeros = 0;
    long double worst = 0;
    std::uint32_t worst_operand = 0;

    void add(std::uint32_t operand) {
        const std::uint32_t result = exponential_reference(operand);
        const exponential_accuracy accuracy = accuracy_of(operand, result);
        correctly_rounded += accuracy.correctly_rounded;
        if (accuracy.beyond_range) {
            ++beyond_range;
            infinities += accuracy.correctly_rounded && result != 0;
            zeros += accuracy.correctly_rounded && result == 0;
        } else {
            keep_worst(accuracy.error, operand);
        }
    }

    void add(const tally& other) {
        correctly_rounded += other.correctly_rounded;
        beyond_range += other.beyond_range;
        infinities += other.infinities;
        zeros += other.zeros;
        keep_worst(other.worst, other.worst_operand);
    }

    /// Of equal errors, the lowest operand's, so that the figure does not depend on the threads.
    void keep_worst(long double error, std::uint32_t operand) {
        if (error > worst || (error == worst && operand < worst_operand)) worst = error, worst_operand = operand;
    }
};

tally sweep() {
    std::atomic<std::uint64_t> next{0};
    std::vector<tally> tallies(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::jthread> threads;
    for (tally& own : tallies)
        threads.emplace_back([&] {
            for (std::uint64_t first; (first = next.fetch_add(batch)) < operand_count;)
                for (std::uint64_t index = first; index < first + batch; ++index) own.add(operand_at(index));
        });
    threads.clear();

    tally all;
    for (const tally& each : tallies) all.add(each);
    return all;
}

} // namespace

int main() {
    const tally all = sweep();
    const auto percent = [](std::uint64_t part) { return 100.0 * double(part) / double(operand_count); };
    std::printf("Operands: %llu, exponent fields %u to %u, both signs\n", (unsigned long long)operand_count,
                first_field, last_field);
    std::printf("Worst error: %.4Lf ulp, at %08X\n", all.worst, unsigned(all.worst_operand));
    const double within_range = 100.0 * double(all.correctly_rounded - all.infinities - all.zeros) /
                                double(operand_count - all.beyond_range);
    std::printf("Correctly rounded: %.2f %%, or %.2f %% of the results within the range\n",
                percent(all.correctly_rounded), within_range);
    std::printf("Beyond the range of a float: %llu, of which %llu give +infinity and %llu give +0 as defined,\n"
                "left out of the worst error\n",
                (unsigned long long)all.beyond_range, (unsigned long long)all.infinities,
                (unsigned long long)all.zeros);
    return all.worst < 1 && all.infinities + all.zeros == all.beyond_range ? 0 : 1;
}
