// The generated names of the building-block packages' subprograms.
#pragma once

#include "tests/support/session.hpp"

#include <map>

namespace corvel::test {

inline std::string utils(int number) { return "brenn_utils_v3_0_p_426cd889_sub_" + std::to_string(number); }
inline std::string mordane(int number) { return "mordane_v12_0_p_7e864581_sub_" + std::to_string(number); }

/// A session of either model, which finds a shared utility by its number in Talvane.
struct either_model : session {
    explicit either_model(const std::string& design) : session(design), second(design == "Rostemar") {}

    std::string copy_of(int number) const {
        static const std::map<int, int> in_rostemar{{22, 5},  {23, 6},  {27, 8},  {28, 9},  {29, 10}, {30, 11},
                                                    {31, 12}, {32, 13}, {33, 16}, {34, 14}, {35, 15}};
        return utils(second ? in_rostemar.at(number) : number);
    }

    bool second;
};

inline constexpr const char* both_models[] = {"Talvane", "Rostemar"};

} // namespace corvel::test
