// Collects a design's description; linker.cpp turns it into a snapshot.
#include "simulator/snapshot/netlist.hpp"

#include <stdexcept>

namespace corvel {

bus::bus(signal_span span) {
    // Elements are stored from left to right, with the span's lowest offset first.
    for (integer n = 0; n < span.count; ++n) elements_.push_back({span.handle, span.offset + n});
}

bus::bus(std::span<const byte> codes) {
    // A null handle marks a constant, and the index then carries its code instead of a position.
    for (byte code : codes) elements_.push_back({nullptr, code});
}

bus::bus(const char* symbols) {
    for (; *symbols; ++symbols) elements_.push_back({nullptr, logic(*symbols).code});
}

bus::bus(std::initializer_list<bus> parts) {
    // The first part becomes the leftmost one, as in a VHDL concatenation.
    for (const bus& part : parts) elements_.insert(elements_.end(), part.elements_.begin(), part.elements_.end());
}

bus bus::slice(int high, int low) const {
    if (low < 0 || high < low || high >= width()) throw std::runtime_error("a slice lies outside its bus");
    bus part = "";
    // Bit numbers count down to 0 at the last element. In a bus of width 8, slice(5, 2) takes
    // positions 2 to 5, four elements.
    part.elements_.assign(elements_.end() - 1 - high, elements_.end() - low);
    return part;
}

/// The netlist in which a unit is being constructed.
class describe_hooks {
public:
    // The describing functions take no netlist, so they write to the one that last began a block.
    // Two netlists must not be described in turns without a new block between.
    static inline netlist* current;

    static design_image& image() { return *reinterpret_cast<design_image*>(current->image_.data()); }
    static auto& processes() { return current->processes_; }
    static void add(const signal_handle& handle, port_mode mode, integer width, const byte* initial, void* bounds) {
        // Taken before the node is appended, so the size is the new node's index.
        current->node_index_[&handle] = current->nodes_.size();
        // A negative width, which cannot count bytes, gives an empty initial value.
        current->nodes_.push_back({&handle, mode, width, {initial, initial + std::max(width, 0)}, bounds});
    }
};

design_image& describe::image() { return describe_hooks::image(); }

void describe::handle(const signal_handle& handle, port_mode mode, integer width, const void* initial,
                      void* bounds) {
    describe_hooks::add(handle, mode, width, static_cast<const byte*>(initial), bounds);
}

void describe::process(const process_record& record, int number) {
    describe_hooks::processes().push_back({&record, number});
}

void describe::driver(const transaction_buffer& buffer, const byte* value_area, signal_span driven) {
    // Drivers and sensitivities go to the process described last, so process() must be called
    // before them.
    describe_hooks::processes().back().drivers.push_back({&buffer, value_area, driven});
}

void describe::sensitivity(signal_span span) { describe_hooks::processes().back().sensitivities.push_back(span); }

constexpr std::size_t largest_image = 2 << 20;

// The image gets its full 2 MiB at once, so that addresses handed out by begin_fixed() stay valid.
netlist::netlist(regions starts) : regions_(starts), image_(largest_image) {
    // This keeps offset 0 from any record, so that the linker can use 0 for "no place", and the
    // map of taken room is never empty.
    reserve(0, sizeof(design_image), "the image's header");
}

// Takes the map as an argument so that the linker can enter records in its own copy.
void netlist::occupy(room_map& taken, image_offset at, std::size_t size, const std::string& what) {
    const auto place = [&] { return what + " at " + std::to_string(at); };
    if (at + size > largest_image) throw std::runtime_error(place() + " lies beyond the largest image");
    const auto next = taken.lower_bound(image_offset(at + size));
    // With 100 to 120 taken, a record of 20 bytes at 110 is refused, while one at 120 fits because
    // ends are exclusive.
    if (next != taken.begin() && std::prev(next)->second.end > at)
        throw std::runtime_error(place() + " overlaps " + std::prev(next)->second.what + " at " +
                                 std::to_string(std::prev(next)->first));
    taken[at] = {image_offset(at + size), what};
}

void netlist::reserve(image_offset at, std::size_t size, const std::string& what) {
    occupy(taken_, at, size, what);
}

void* netlist::begin_fixed(image_offset at, std::size_t size) {
    reserve(at, size, "a block of " + std::to_string(size) + " constant bytes");
    describe_hooks::current = this;
    // The block is built directly in the image, so no copying is needed when linking.
    return &image_[at];
}

void* netlist::begin_block(const std::string& name, std::size_t size, bool in_image) {
    byte* room = blocks_.emplace_back(block{name, std::vector<byte>(size), in_image, {}}).bytes.data();
    // The caller and this index both hold the buffer's address, so the vector must not be resized
    // from here on.
    block_index_[room] = blocks_.size() - 1;
    describe_hooks::current = this;
    return room;
}

std::optional<std::size_t> netlist::block_of(const void* member) const {
    // Finds the last block that starts at or before `member`; the end must then be tested, as the
    // address may lie in a gap.
    const auto next = block_index_.upper_bound(member);
    if (next == block_index_.begin()) return {};
    const std::size_t index = std::prev(next)->second;
    // std::less gives a usable order even for pointers into unrelated objects, which a plain <
    // does not promise.
    if (std::less<const void*>{}(member, std::to_address(blocks_[index].bytes.end()))) return index;
    return {};
}

void netlist::refuse(const signal_handle* handle, const std::string& problem) const {
    const auto holder = block_of(handle);
    const byte* start = holder ? blocks_[*holder].bytes.data() : image_.data();
    throw std::runtime_error((holder ? blocks_[*holder].name : "the image") + ", handle at byte " +
                             std::to_string(reinterpret_cast<const byte*>(handle) - start) + ": " + problem);
}

void netlist::anchor_address(const void* member, image_offset at) {
    block& holder = blocks_[block_of(member).value()];
    // A member 16 bytes into its block and anchored at 4096 puts the block's start at 4080.
    const auto start = image_offset(at - (static_cast<const byte*>(member) - holder.bytes.data()));
    // The first anchor sets the start, and any further one has to give the same.
    if (holder.at.value_or(start) != start)
        throw std::runtime_error(holder.name + " cannot start at both " + std::to_string(*holder.at) + " and " +
                                 std::to_string(start));
    holder.at = start;
}

void netlist::connect(const signal_handle& port, const bus& actual) {
    node& formal = nodes_[index_of(&port)];
    if (formal.mode == port_mode::internal) refuse(&port, "is not a port");
    if (formal.actual) refuse(&port, "is connected twice");
    if (formal.width == any_width) {
        // A port of open width takes that of its actual, and the bounds in the model are filled in
        // to match: width 8 gives 7 downto 0. This must come before the widths are compared.
        formal.width = actual.width();
        store_at(formal.bounds, downto(formal.width - 1, 0));
    }
    if (formal.width != actual.width())
        refuse(&port, "has width " + std::to_string(formal.width) + " but is connected to " +
                          std::to_string(actual.width()));
    formal.actual = actual;
}

void netlist::add_port(const std::string& name, bool is_input, const signal_handle& handle) {
    // The linker then accepts an input without a connection, and refuses to let the port be
    // connected to anything.
    nodes_[index_of(&handle)].is_design_port = true;
    ports_.push_back({name, is_input, &handle});
}

void netlist::input(const std::string& name, const signal_handle& handle) { add_port(name, true, handle); }
void netlist::output(const std::string& name, const signal_handle& handle) { add_port(name, false, handle); }

void netlist::initial(const signal_handle& handle, const bus& constant) {
    node& signal = nodes_[index_of(&handle)];
    if (signal.width != constant.width()) refuse(&handle, "has another width than its initial value");
    // Copies each element's index as a code, so the bus must consist of constants.
    std::ranges::transform(constant.elements(), signal.initial.begin(), &bus::element::index);
}

void netlist::update_by(const signal_handle& handle, const routine_site& site) {
    // The linker will give this signal the record named by `site` instead of allocating one; a
    // later call replaces an earlier one.
    nodes_[index_of(&handle)].routine = site;
}

} // namespace corvel
