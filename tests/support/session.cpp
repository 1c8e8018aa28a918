#include "tests/support/session.hpp"

#include "simulator/host/loader.hpp"
#include "simulator/platform.hpp"

namespace corvel {

void PrintTo(const array_bounds& b, std::ostream* out) {
    *out << '(' << b.left << ", " << b.right << ", " << b.length << ", " << b.direction << ')';
}
void PrintTo(severity level, std::ostream* out) {
    *out << std::array{"note", "warning", "error", "failure"}.at(int(level));
}

namespace test {

std::vector<logic> to_logic(std::string_view symbols) { return {symbols.begin(), symbols.end()}; }

std::string to_symbols(std::span<const logic> elements) {
    std::string symbols;
    for (logic each : elements) symbols += each.valid() ? each.symbol() : '?';
    return symbols;
}

std::string binary(std::uint64_t number, int width) {
    std::string symbols(width, '0');
    for (; width-- > 0; number >>= 1) symbols[width] += number & 1;
    return symbols;
}

frame& frame::integers(std::size_t at, const std::vector<integer>& values) {
    for (std::size_t n = 0; n < values.size(); ++n) put(at + 4 * n, values[n]);
    return *this;
}

frame& frame::reference(std::size_t at, const void* data, std::size_t size) {
    if (used_ + size > sizeof data_) throw std::length_error("the frame has no room for this argument");
    byte* copy = data_ + std::exchange(used_, (used_ + size + 7) & ~7u);
    std::copy_n(static_cast<const byte*>(data), size, copy);
    return put(at, address<byte>{copy});
}

frame& frame::string(std::size_t at, std::string_view text) {
    return array(at, std::vector<char>(text.begin(), text.end()), to(1, integer(text.size())));
}

frame& frame::vector(std::size_t at, std::string_view symbols) {
    return vector(at, symbols, downto(integer(symbols.size()) - 1, 0));
}

session::session(const std::string& design_name) {
    void* library = host::load_model(BUILD_FOLDER, design_name);
    if (platform::find_symbol(library, "relocate")) exporting_library_ = library;
    design_ = host::open_model(library);
    start();
    reports_.clear();
}

session::session(const snapshot& elaborated) : exporting_library_(host::load_model(BUILD_FOLDER, "Talvane")) {
    design_.reset(storn_open_snapshot(elaborated, [this](const std::string& name) {
        void* exported = platform::find_symbol(exporting_library_, name);
        return exported ? exported : platform::find_symbol(nullptr, name);
    }));
    start();
}

void session::start() {
    if (!design_) throw std::runtime_error("the design cannot be opened");
    design_->listener = [this](const design::message& message) {
        if (message.ends_run) failure_ = message.text;
        else reports_.emplace_back(message.level, message.text);
    };
    if (design_->start() == outcome::refused) throw std::runtime_error("the design cannot be bound");
    run();
}

void* session::find_function(const std::string& name) {
    void* function = exporting_library_ ? platform::find_symbol(exporting_library_, name) : design_->function(name);
    if (!function) throw std::runtime_error("there is no function " + name);
    return function;
}

void session::guard(const std::string& name, const std::function<void()>& code) {
    if (!design_->call(code)) throw failed_check(failure_);
    EXPECT_EQ(design_->count().scratch_stack_depth, 0u) << name;
    EXPECT_EQ(design_->count().return_stack_depth, 0u) << name;
}

std::vector<byte> session::call_block(const std::string& name, frame& arguments,
                                      const std::function<std::size_t()>& size) {
    std::vector<byte> result;
    invoke<const byte*>(name, arguments, [&](auto function) {
        const byte* block = function();
        result.assign(block, block + size());
        if (exporting_library_) vakt_dpop(integer(result.size()));
    });
    return result;
}

text_result session::call_string(const std::string& name, frame& arguments) {
    const auto [characters, bounds] = call_array<char>(name, arguments);
    return {{characters.begin(), characters.end()}, bounds};
}

text_result session::call_vector(const std::string& name, frame& arguments) {
    const auto [elements, bounds] = call_array<logic>(name, arguments);
    return {to_symbols(elements), bounds};
}

report_list session::take_reports() {
    report_list list;
    for (const auto& [level, text] : std::exchange(reports_, {})) list.emplace_back(level, text.size());
    return list;
}

std::vector<std::string> session::take_messages() {
    std::vector<std::string> list;
    for (const auto& [level, text] : std::exchange(reports_, {})) list.push_back(text);
    return list;
}

const design::port& session::find(const std::string& name) {
    for (const auto& port : design_->ports())
        if (port.name == name) return port;
    throw std::runtime_error("there is no port " + name);
}

void session::set(const std::string& name, std::string_view symbols) {
    const design::port& port = find(name);
    if (!port.is_input || port.value.size() != symbols.size())
        throw std::runtime_error(name + " cannot be set to " + std::string(symbols));
    design_->drive(port, to_logic(symbols));
}

std::uint64_t session::number(const std::string& port) {
    const std::string symbols = get(port);
    if (symbols.find_first_not_of("01") != symbols.npos) throw std::runtime_error(port + " holds " + symbols);
    return std::stoull(symbols, nullptr, 2);
}

void session::run(picoseconds duration) {
    if (!design_->run_for(duration)) throw failed_check(failure_);
    guard("a process", [] {});
}

void session::cycle() {
    for (const char* level : {"0", "1"}) {
        set("clock", level);
        run(5000);
    }
}

} // namespace test
} // namespace corvel
