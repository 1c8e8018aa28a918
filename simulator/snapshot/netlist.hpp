// Builds a snapshot from units and port maps. A unit describes its own handles and processes as it is
// constructed (see corvel/description.hpp); what remains to be said is how the units are connected, and
// which records have fixed places. Everything else is allocated around those.
#pragma once

#include "corvel/description.hpp"
#include "corvel/logic.hpp"
#include "simulator/snapshot/snapshot.hpp"

#include <memory>
#include <optional>
#include <set>

namespace corvel {

/// What a port is connected to: a signal, a slice, a constant, or a braced list that joins them.
class bus {
public:
    /// One byte of a signal or, without a handle, a constant code.
    struct element {
        const signal_handle* handle;
        integer index;
    };

    template <class Signal>
    requires requires(const Signal& signal) { signal.operand().span(); }
    bus(const Signal& signal) : bus(signal.operand().span()) {}
    bus(signal_span);
    template <constrained_array Value>
    bus(const Value& value) : bus(std::span{reinterpret_cast<const byte*>(&value), sizeof value}) {}
    bus(std::span<const byte> codes);
    bus(const char* symbols);
    bus(char symbol) : elements_{{nullptr, logic(symbol).code}} {}
    bus(std::initializer_list<bus> parts);

    static bus zeros(int width) { return std::string(std::size_t(width), '0').c_str(); }

    int width() const { return int(elements_.size()); }
    /// Bits count from 0 at the right.
    bus slice(int high, int low) const;
    bus operator[](int bit) const { return slice(bit, bit); }
    const std::vector<element>& elements() const { return elements_; }

private:
    std::vector<element> elements_;
};

class netlist {
public:
    /// Where the search for free room starts, for each kind of record.
    struct regions {
        image_offset signals, nets, instances;
    };
    struct association {
        const signal_handle& port;
        bus actual;
    };

    explicit netlist(regions);

    /// Constructs a struct at its `offset` in the image, unless it is there: constants, or a package's signals.
    template <class T> T& define() {
        if (defined_.insert(&T::offset).second) new (begin_fixed(T::offset, sizeof(T))) T{};
        return defined<T>();
    }
    template <class T> T& defined() { return *reinterpret_cast<T*>(&image_[T::offset]); }
    /// Keeps a part of the image free, such as a package's block.
    void reserve(image_offset, std::size_t size, const std::string& what);

    /// A unit's `constants`, if it names any, come with its first instance.
    template <class Unit> Unit& instance(const std::string& name) {
        if constexpr (requires { Unit::constants::offset; }) define<typename Unit::constants>();
        return *new (begin_block(name, sizeof(Unit), true)) Unit;
    }
    /// A `wire` that belongs to no unit, for joining the ports of two.
    template <class Wire> Wire& signal(const std::string& name) {
        return *new (begin_block(name, sizeof(Wire), false)) Wire;
    }
    /// Places an instance so that `member`, which may be the instance itself, lies at the given offset.
    void anchor(const auto& member, image_offset at) { anchor_address(&member, at); }

    /// An output that is left open gets a signal of its own.
    void connect(const signal_handle& port, const bus& actual);
    void port_map(std::initializer_list<association> all) {
        for (const auto& [port, actual] : all) connect(port, actual);
    }
    /// Makes a port of the top unit, or a free signal, a port of the design.
    void input(const std::string& name, const signal_handle&);
    void output(const std::string& name, const signal_handle&);
    void initial(const signal_handle&, const bus& constant);
    /// Gives a signal its generated routine and so its record. A net's routine goes with a port.
    void update_by(const signal_handle&, const routine_site&);

    /// Throws on overlapping records, an unconnected input, or two drivers of one element.
    snapshot finish() const;

private:
    friend class describe_hooks;
    friend class linker;

    struct block {
        std::string name;
        std::vector<byte> bytes;
        bool in_image;
        std::optional<image_offset> at;
    };
    struct node {
        const signal_handle* handle;
        port_mode mode;
        integer width;
        std::vector<byte> initial;
        void* bounds;
        std::optional<bus> actual = {};
        std::optional<routine_site> routine = {};
        bool is_design_port = false;
    };
    struct driver {
        const transaction_buffer* buffer;
        const byte* value_area;
        signal_span driven;
    };
    struct process {
        const process_record* record;
        int number;
        std::vector<driver> drivers = {};
        std::vector<signal_span> sensitivities = {};
    };
    struct port {
        std::string name;
        bool is_input;
        const signal_handle* handle;
    };
    struct extent {
        image_offset end;
        std::string what;
    };
    using room_map = std::map<image_offset, extent>;

    void* begin_fixed(image_offset, std::size_t size);
    void* begin_block(const std::string& name, std::size_t size, bool in_image);
    void anchor_address(const void* member, image_offset at);
    void add_port(const std::string& name, bool is_input, const signal_handle&);
    static void occupy(room_map&, image_offset, std::size_t size, const std::string& what);

    /// The block that holds `member`; none for a struct that lies directly in the image.
    std::optional<std::size_t> block_of(const void* member) const;
    std::size_t index_of(const signal_handle* handle) const { return node_index_.at(handle); }
    [[noreturn]] void refuse(const signal_handle*, const std::string& problem) const;

    regions regions_;
    std::vector<byte> image_;
    room_map taken_;
    std::set<const image_offset*> defined_;
    std::vector<block> blocks_;
    std::map<const void*, std::size_t> block_index_;
    std::vector<node> nodes_;
    std::map<const signal_handle*, std::size_t> node_index_;
    std::vector<process> processes_;
    std::vector<port> ports_;
};

} // namespace corvel
