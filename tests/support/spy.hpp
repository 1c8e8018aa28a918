// Watches a model call the kernel. A test program defines the operations below itself, so the dynamic
// linker binds the model to them; each notes the call and passes it on.
#pragma once

#include "corvel/records.hpp"

#include <string>
#include <vector>

namespace corvel::test {

/// Notes calls for as long as it exists. Records are given by their image offsets, handles and buffers
/// by their offsets from `base`:
///
///     wake 106928          wake_immediate 361168     propagate 316560     event_callback      event
///     netrange 1 8
///     fast H B 0 8         size1 H B 3               setback0 H B 32      setback0_size1 H B
///     slow H B 0 8 100     aggregate H B 0 2 0       reject H B 100 100   parameter B 0 1 0
class spy {
public:
    explicit spy(design_image&, image_offset base = 0);
    ~spy();

    std::vector<std::string> take();
};

/// A call as `spy` shows it: `call("fast", {handle, buffer, 0, 8})`.
std::string call(std::string operation, std::initializer_list<std::int64_t> arguments);

/// Notes how a model opens, binds and starts, for as long as it exists. Objects are given by their image
/// offsets, and `relocate` tells whether the anchor is the callback that the design was created with:
///
///     create corvel.dir/D/corvel.mem 0 1 2: corvel.dir/D/corvelk_I.dll -nolog (null)
///     type_file corvel.dir/D/corvel.svtype      heap ms varnex 0 10485760 0
///     relocate corvel.dir/D/corvel.reloc corvel.dir/D/corvelk_I.dll itself
///     file 36176       line 387140      sensitize corvel.dir/D/corvel.reloc
///     time_zero corvel.dir/D/corvel.reloc      execute
class binding_spy {
public:
    binding_spy();
    ~binding_spy();

    std::vector<std::string> take();
};

} // namespace corvel::test
