// Turns a netlist into a snapshot: follows every port to the signals behind it, makes a net wherever
// those do not lie in one piece, and gives each record its place in the image.
#include "simulator/snapshot/netlist.hpp"

#include <set>
#include <stdexcept>

namespace corvel {
namespace {

std::vector<byte> standard_types() {
    constexpr array_bounds positive = to(1, integer_high), natural = to(0, integer_high);
    constexpr byte nul = 0, uninitialised = logic('U').code;

    // Bytes that no descriptor covers stay zero.
    std::vector<byte> table(sizeof(type_table));
    const auto describe = [&](array_type type, integer levels, byte initial, array_bounds index) {
        // The enumerator's value is used directly as the descriptor's byte offset in the table.
        store_at(&table[std::size_t(type)], type_descriptor{levels, 1, initial, 0, index});
    };
    describe(array_type::string, 1, nul, positive);
    for (auto type : {array_type::std_ulogic_vector, array_type::std_logic_vector, array_type::unsigned_vector})
        describe(type, 1, uninitialised, natural);
    for (auto type : {array_type::array_of_words, array_type::array_of_columns})
        describe(type, 2, uninitialised, natural);
    return table;
}

} // namespace

// Works with offsets and indices instead of addresses. Handles are first resolved to locations,
// which may create signals and nets, and only then does each signal get a place in the image.
// link() can run once for each linker, because it moves the wiring out.
class linker {
public:
    explicit linker(const netlist& source)
        : source_(source), taken_(source.taken_), next_(source.regions_), values_(source.nodes_.size()) {}

    snapshot link() {
        // Blocks need their places first, since binding handles and adding processes ask for
        // offsets in them. Signals are placed last, because each step between can add some.
        place_instances();
        for (const auto& node : source_.nodes_) bind(node);
        for (const auto& port : source_.ports_) add_port(port);
        for (const auto& process : source_.processes_) add_process(process);
        place_signals();

        // A braced list is evaluated from left to right, so image() has read `wires_` before it is
        // moved away.
        snapshot result{image(), standard_types(), std::move(wires_)};
        result.wires.validate(result.image.size());
        return result;
    }

private:
    using node = netlist::node;
    // Marks a location that lies in no signal; its `offset` then holds the code itself.
    static constexpr wiring::index constant = ~0u;

    /// A byte of a signal, or a constant's code.
    struct location {
        wiring::index signal;
        integer offset;
        // The set of driven elements needs the order, and continues() the equality.
        auto operator<=>(const location&) const = default;
    };
    using locations = std::vector<location>;

    const node& node_of(const signal_handle* handle) const { return source_.nodes_[source_.index_of(handle)]; }

    image_offset allocate(image_offset& from, std::size_t size) {
        for (;;) {
            // Taken regions do not overlap, so only the last one that starts before the record's
            // end can be in the way. The image's header at 0 is always taken, so there is such a
            // region for any record that isn't empty.
            const auto next = taken_.lower_bound(image_offset(from + size));
            if (std::prev(next)->second.end <= from) break;
            // Goes on behind the obstacle at a multiple of 8: a region that ends at 100 gives 104.
            // After a success `from` stays put, and the next call steps over the new record in the
            // same way.
            from = (std::prev(next)->second.end + 7) & ~7u;
        }
        netlist::occupy(taken_, from, size, "an allocated record");
        return from;
    }

    void place_instances() {
        // Everything with a fixed place is entered before the first allocation, so that allocated
        // records flow around it. Hence also the two passes over the blocks.
        for (const auto& node : source_.nodes_)
            if (const auto& site = node.routine)
                netlist::occupy(taken_, site->record,
                                header_size(site->is_net) + node.width * (1 + keeps_last_value(node)),
                                "the record of routine " + std::to_string(site->number));
        for (const auto& block : source_.blocks_)
            if (block.at) netlist::occupy(taken_, *block.at, block.bytes.size(), block.name);
        for (const auto& block : source_.blocks_)
            starts_.push_back(block.at         ? *block.at
                              : block.in_image ? allocate(next_.instances, block.bytes.size())
                                               : 0);
    }

    /// 0 for the handle of a signal that belongs to no unit.
    image_offset offset_of(const void* member) const {
        const auto block = source_.block_of(member);
        const byte* start = block ? source_.blocks_[*block].bytes.data() : source_.image_.data();
        // An address outside every block is taken to lie in the netlist's own image, where fixed
        // blocks are built.
        return (block ? starts_[*block] : 0) + image_offset(static_cast<const byte*>(member) - start);
    }

    static std::size_t header_size(bool is_net) { return is_net ? sizeof(net_record) : sizeof(signal_record); }
    static bool keeps_last_value(const node& node) {
        // A routine states this for itself; without one, only a port of the design keeps its last
        // value.
        return node.routine ? node.routine->keeps_last_value : node.is_design_port;
    }

    /// Until it is placed, a signal's `record` is 0 and its `value` the size of its header.
    wiring::index add_signal(std::vector<byte> initial, bool is_net, const node* owner = nullptr) {
        wiring::signal signal{0,
                              image_offset(header_size(is_net)),
                              integer(initial.size()),
                              owner && keeps_last_value(*owner),
                              {},
                              {},
                              {}};
        if (owner && owner->routine) {
            // A routine's record has a fixed place and layout, so the kind of signal made here
            // must match it.
            if (owner->routine->is_net != is_net)
                source_.refuse(owner->handle, "has a routine for the wrong kind of record");
            signal.record = owner->routine->record;
            signal.routine = "transaction_" + std::to_string(owner->routine->number);
        }
        // A signal's index serves for both vectors, so they must grow together.
        wires_.signals.push_back(signal);
        initial_.push_back(std::move(initial));
        return wiring::index(initial_.size() - 1);
    }

    static bool continues(location first, location later, std::size_t distance) {
        // Constants never form a run, because their `offset` is a code and not a position.
        return first.signal != constant && later == location{first.signal, first.offset + integer(distance)};
    }

    /// Calls `visit(position, first, count)` for each stretch that lies in one piece in one signal.
    static void for_each_run(const locations& all, auto visit) {
        // Bytes 0 and 1 of one signal followed by byte 5 of another give visit(0, ..., 2) and
        // visit(2, ..., 1). Constants are passed over: they need no feed, as the net's initial
        // value already holds them.
        for (std::size_t start = 0, end = 1; start < all.size(); start = end++) {
            while (end < all.size() && continues(all[start], all[end], end - start)) ++end;
            if (all[start].signal != constant) visit(integer(start), all[start], integer(end - start));
        }
    }

    static bool in_one_piece(const locations& all) {
        // The lambda takes a reference because the element's address gives its distance from the
        // first. An empty list counts as not in one piece.
        return !all.empty() && std::ranges::all_of(all, [&](const location& each) {
            return continues(all[0], each, &each - all.data());
        });
    }

    std::vector<byte> initial_of(const locations& all) const {
        std::vector<byte> bytes;
        // The net or target built from these locations thus starts with the values its pieces
        // start with.
        for (auto [signal, offset] : all)
            bytes.push_back(signal == constant ? byte(offset) : initial_[signal][offset]);
        return bytes;
    }

    /// Where a handle finds its value.
    location value_of(const node& node) {
        // The reference survives the recursion through follow(), because `values_` gets its full
        // size in the constructor and never grows.
        auto& known = values_[source_.index_of(node.handle)];
        if (known) return *known;
        if (!node.actual) {
            // A port of the design is driven from outside and may stay unconnected.
            if (node.mode == port_mode::in && !node.is_design_port)
                source_.refuse(node.handle, "is an input that is not connected");
            return *(known = location{add_signal(node.initial, false, &node), 0});
        }

        locations sources;
        for (const auto& element : node.actual->elements()) sources.push_back(follow(element, true));
        // The handle can share its source's bytes without a net. A node with a routine never
        // shares, since the routine needs a record of its own.
        if (!node.routine && in_one_piece(sources)) return *(known = sources[0]);
        // Equal constants share one net: two inputs tied to the same four bits cost one record. An
        // actual without elements ends up here too.
        if (!node.routine && std::ranges::all_of(sources, [](location each) { return each.signal == constant; })) {
            const auto [entry, is_new] = constants_.try_emplace(initial_of(sources));
            if (is_new) entry->second = add_signal(entry->first, true);
            return *(known = location{entry->second, 0});
        }
        const auto net = add_signal(initial_of(sources), true, &node);
        for_each_run(sources, [&](integer position, location first, integer count) {
            // The net has been added already, so `signals` does not grow while one of its elements
            // is in use.
            wires_.signals[first.signal].feeds.push_back({first.offset, count, net, position});
        });
        return *(known = location{net, 0});
    }

    /// Follows an element outward through port maps. A reader stops at a net that has a routine.
    location follow(bus::element element, bool reading) {
        if (!element.handle) return {constant, element.index};
        const node& node = node_of(element.handle);
        if (!reading && node.mode == port_mode::in) source_.refuse(node.handle, "is an input and cannot be driven");
        // A driver passes through a net that has a routine, to reach the signal behind it.
        if (node.actual && !(reading && node.routine))
            return follow(node.actual->elements()[element.index], reading);
        const location start = value_of(node);
        return {start.signal, start.offset + element.index};
    }

    void bind(const node& node) {
        // Resolved even if the handle has no place in the image, so that its signal exists and its
        // connection is checked.
        const location value = value_of(node);
        if (const image_offset at = offset_of(node.handle))
            wires_.handles.push_back({at, value.signal, value.offset});
    }

    void claim(const signal_handle* handle, location element) {
        if (element.signal == constant) source_.refuse(handle, "drives a constant");
        // Each byte may have one driver; the set remembers those claimed by design inputs and by
        // processes.
        if (!driven_.insert(element).second) source_.refuse(handle, "drives an element that has another driver");
    }

    void add_port(const netlist::port& port) {
        const node& node = node_of(port.handle);
        if (node.actual) source_.refuse(port.handle, "is a port of the design and cannot be connected");
        const wiring::index signal = value_of(node).signal;
        // The outside world drives an input, so its bytes are claimed before any process can ask
        // for them. For an output the loop ends at once.
        for (integer n = 0; port.is_input && n < node.width; ++n) claim(port.handle, {signal, n});
        wires_.ports.push_back({port.name, port.is_input, signal});
    }

    /// A driver has one target. Where its port is a concatenation, that is a net that feeds the pieces.
    location target_of(signal_span driven) {
        locations targets;
        for (integer n = 0; n < driven.count; ++n) {
            targets.push_back(follow({driven.handle, driven.offset + n}, false));
            // Claims fall on the outermost signals, so two drivers that reach one byte through
            // different ports are found.
            claim(driven.handle, targets.back());
        }
        if (in_one_piece(targets)) return targets[0];
        const auto net = add_signal(initial_of(targets), true);
        for_each_run(targets, [&](integer position, location first, integer count) {
            // Here the net feeds the pieces; in value_of() the pieces feed the net.
            wires_.signals[net].feeds.push_back({position, count, first.signal, first.offset});
        });
        return {net, 0};
    }

    void add_process(const netlist::process& process) {
        // Throws if the process record lies in no block, since a process needs its unit's name and
        // start.
        const std::size_t block = source_.block_of(process.record).value();
        wiring::process result{"execute_" + std::to_string(process.number),
                               source_.blocks_[block].name,
                               starts_[block],
                               offset_of(process.record),
                               {}};
        for (const auto& [buffer, value_area, driven] : process.drivers) {
            const location target = target_of(driven);
            result.drivers.push_back({offset_of(buffer), offset_of(value_area), target.signal, driven.offset,
                                      target.offset, driven.count});
        }
        for (const auto& [handle, offset, count] : process.sensitivities) {
            const node& node = node_of(handle);
            const location value = value_of(node);
            // The process is appended only at the end, so the current size is its future index.
            wires_.signals[value.signal].readers.push_back({wiring::index(wires_.processes.size()),
                                                            value.offset + offset,
                                                            count == any_width ? node.width : count});
        }
        wires_.processes.push_back(result);
    }

    void place_signals() {
        for (auto& signal : wires_.signals) {
            // `value` still holds the header's size here and so tells nets from signals. This
            // works only while the two record types differ in size.
            image_offset& from = signal.value == sizeof(net_record) ? next_.nets : next_.signals;
            // A record fixed by a routine is not 0 and stays where it is.
            if (!signal.record)
                signal.record = allocate(from, signal.value + signal.width * (1 + signal.keeps_last_value));
            signal.value += signal.record;
        }
    }

    std::vector<byte> image() const {
        // Regions do not overlap, so the one that starts last also ends last and sets the image's
        // size.
        std::vector<byte> image(source_.image_.begin(), source_.image_.begin() + taken_.rbegin()->second.end);
        for (std::size_t n = 0; n < starts_.size(); ++n)
            if (starts_[n]) std::ranges::copy(source_.blocks_[n].bytes, image.begin() + starts_[n]);
        for (std::size_t n = 0; n < initial_.size(); ++n) {
            const auto after = std::ranges::copy(initial_[n], image.begin() + wires_.signals[n].value).out;
            // `after` points just past the value, where the last value lies; both start out equal.
            if (wires_.signals[n].keeps_last_value) std::ranges::copy(initial_[n], after);
        }
        return image;
    }

    // Held by reference, so the netlist must outlive the linker.
    const netlist& source_;
    netlist::room_map taken_;
    netlist::regions next_;
    wiring wires_;
    std::vector<image_offset> starts_;            ///< for each block
    std::vector<std::optional<location>> values_; ///< for each node
    std::vector<std::vector<byte>> initial_;      ///< for each signal
    // From a constant's bytes to the net that holds them.
    std::map<std::vector<byte>, wiring::index> constants_;
    std::set<location> driven_;
};

snapshot netlist::finish() const { return linker{*this}.link(); }

} // namespace corvel
