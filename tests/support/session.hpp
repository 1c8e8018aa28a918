// A design under the real kernel, for one test: drive its ports, or call its functions by their
// generated names. Frames are filled at literal offsets and share no code with the models' own.
#pragma once

#include "simulator/kernel/design.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace corvel {

void PrintTo(const array_bounds&, std::ostream*);
void PrintTo(severity, std::ostream*);

namespace test {

std::vector<logic> to_logic(std::string_view symbols);
std::string to_symbols(std::span<const logic>);
/// The low `width` bits of a number, as symbols.
std::string binary(std::uint64_t number, int width);

/// Must be a local or a temporary: only the stack has addresses that fit in a frame.
class frame {
public:
    frame() { std::memset(bytes_, 0xA5, sizeof bytes_); }
    frame(const frame&) = delete;

    template <class T> frame& put(std::size_t at, const T& value) { return store_at(bytes_ + at, value), *this; }
    template <class T> T get(std::size_t at) const { return load<T>(bytes_ + at); }
    frame& integers(std::size_t at, const std::vector<integer>& values);

    /// Stores the address of a copy: a record, or an array whose callee fills in the bounds.
    frame& reference(std::size_t at, const void* data, std::size_t size);
    template <class T> frame& reference(std::size_t at, const T& value) {
        return reference(at, &value, sizeof value);
    }
    template <class T> frame& array(std::size_t at, const std::vector<T>& elements, array_bounds bounds) {
        return reference(at, elements.data(), sizeof(T) * elements.size()).put(at + 4, bounds);
    }
    /// Indexed from 1.
    frame& string(std::size_t at, std::string_view text);
    /// Indexed down to 0 unless bounds are given.
    frame& vector(std::size_t at, std::string_view symbols);
    frame& vector(std::size_t at, std::string_view symbols, array_bounds bounds) {
        return array(at, to_logic(symbols), bounds);
    }

private:
    alignas(8) byte bytes_[1024];
    alignas(8) byte data_[40'000];
    std::size_t used_ = 0;
};

/// Thrown by a call that failed one of the kernel's checks, and by a run that one has ended.
struct failed_check : std::runtime_error {
    using runtime_error::runtime_error;
};

using two_levels = std::array<array_bounds, 2>;

template <class Elements, class Bounds = array_bounds> struct array_result {
    Elements value;
    Bounds bounds;
    bool operator==(const array_result&) const = default;
    friend void PrintTo(const array_result& result, std::ostream* out) {
        *out << testing::PrintToString(result.value) << ' ' << testing::PrintToString(result.bounds);
    }
};
using text_result = array_result<std::string>;

/// Reports by their severity and length.
using report_list = std::vector<std::pair<severity, int>>;

class session {
public:
    /// Opens a built design through its `tamb_open`, and forgets what it reported at time zero.
    explicit session(const std::string& design_name);
    /// Opens a netlist of the first model's units, or of the test's own.
    explicit session(const snapshot&);

    design& kernel() { return *design_; }

    // Every call checks that both stacks balance once the result is released.
    /// For a scalar result, or `void` for a procedure.
    template <class Result = integer> Result call(const std::string& name, frame& arguments) {
        if constexpr (std::is_void_v<Result>) invoke<void>(name, arguments, [](auto function) { function(); });
        else {
            using in_register = std::conditional_t<std::is_same_v<Result, real>, real, integer>;
            in_register result{};
            invoke<in_register>(name, arguments, [&](auto function) { result = function(); });
            return load<Result>(&result);
        }
    }
    /// For a function of integers alone.
    template <class Result = integer> Result call(const std::string& name, const std::vector<integer>& arguments) {
        return call<Result>(name, frame{}.integers(44, arguments));
    }
    /// For a composite result of a known size.
    template <class Record> Record call_record(const std::string& name, frame& arguments) {
        return load<Record>(call_block(name, arguments, [] { return sizeof(Record); }).data());
    }
    /// For an array of one level.
    template <class T> array_result<std::vector<T>> call_array(const std::string& name, frame& arguments) {
        const auto bytes =
            call_block(name, arguments, [&] { return sizeof(T) * arguments.get<array_bounds>(44).length; });
        const auto* first = reinterpret_cast<const T*>(bytes.data());
        return {{first, first + bytes.size() / sizeof(T)}, arguments.get<array_bounds>(44)};
    }
    /// For an array of arrays: its rows, as long as the inner bounds say, and the bounds of both levels.
    template <class T>
    array_result<std::vector<std::vector<T>>, two_levels> call_rows(const std::string& name, frame& arguments) {
        const auto bounds = [&] { return arguments.get<two_levels>(44); };
        const auto bytes = call_block(name, arguments, [&] {
            return sizeof(T) * std::size_t(bounds()[0].length) * std::size_t(bounds()[1].length);
        });
        const auto* first = reinterpret_cast<const T*>(bytes.data());
        const std::size_t outer = std::size_t(bounds()[0].length), inner = std::size_t(bounds()[1].length);
        std::vector<std::vector<T>> rows;
        for (std::size_t row = 0; row < outer; ++row)
            rows.emplace_back(first + row * inner, first + (row + 1) * inner);
        return {rows, bounds()};
    }
    text_result call_string(const std::string& name, frame& arguments);
    text_result call_vector(const std::string& name, frame& arguments);

    /// What has been reported since either of these was last called.
    report_list take_reports();
    std::vector<std::string> take_messages();

    void set(const std::string& port, std::string_view symbols);
    void set_number(const std::string& port, std::uint64_t number) {
        set(port, binary(number, int(find(port).value.size())));
    }
    std::string get(const std::string& port) { return to_symbols(find(port).value); }
    /// Throws unless every element is '0' or '1'.
    std::uint64_t number(const std::string& port);
    /// With no time given, runs until the delta cycles have settled.
    void run(picoseconds duration = 0);
    /// The port `clock` falls, and rises 5 ns before the end.
    void cycle();

private:
    template <class Result> void invoke(const std::string& name, frame& arguments, auto use) {
        const auto function = reinterpret_cast<Result (*)(design_image*, void*, frame*)>(find_function(name));
        guard(name, [&] { use([&] { return function(&design_->image(), &design_->image(), &arguments); }); });
    }
    std::vector<byte> call_block(const std::string& name, frame& arguments,
                                 const std::function<std::size_t()>& size);
    void* find_function(const std::string& name);
    void guard(const std::string& name, const std::function<void()>& code);
    const design::port& find(const std::string& port);
    void start();

    void* exporting_library_ = nullptr; ///< none for a model that keeps its functions to itself
    std::unique_ptr<design> design_;
    std::vector<std::pair<severity, std::string>> reports_;
    std::string failure_;
};

} // namespace test
} // namespace corvel
