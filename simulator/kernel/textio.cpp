// Files and lines. The objects in the model hold a position in the kernel's lists, counted from 1.
#include "corvel/frame.hpp"
#include "simulator/kernel/simulation.hpp"

namespace corvel {

using kernel::current;
using kernel::fail;

namespace {

enum open_status : integer { open_ok, status_error, name_error, mode_error };

kernel::line& line_of(access_variable& variable) {
    if (!variable.kernel_index) fail("a line that is null is dereferenced");
    return current->lines[variable.kernel_index - 1];
}

kernel::line& allocated_line(access_variable& variable) {
    if (!variable.kernel_index) {
        auto& free = current->free_lines;
        if (free.empty()) {
            current->lines.emplace_back();
            free.push_back(std::uint32_t(current->lines.size()));
        }
        variable.kernel_index = free.back();
        free.pop_back();
    }
    return line_of(variable);
}

std::ifstream& stream_of(const file_object& file) { return current->files[file.kernel_index - 1]; }

/// Far longer than any line that a model reads, and read in a moment.
constexpr std::size_t longest_line = 1 << 20;

/// Reads the rest of a line, without its end. A longer line than `longest_line` keeps its start and ends the
/// file, as a file ends that cannot be read on: reading it whole could take all memory, or never end.
void read_line(std::ifstream& stream, std::string& text) {
    using traits = std::ifstream::traits_type;
    std::streambuf& source = *stream.rdbuf();
    text.clear();
    for (;;) {
        const traits::int_type next = source.sbumpc();
        if (next == '\n') return;
        if (next == traits::eof()) return stream.setstate(std::ios::eofbit);
        if (text.size() == longest_line) return stream.setstate(std::ios::badbit);
        text.push_back(traits::to_char_type(next));
    }
}

template <std::size_t Start, class... Parameters> void run_procedure(subprogram_frame* frame, auto body) {
    parameter_list<Start, Parameters...>::unpack(frame, body);
    frame->procedure_done_flag = 1;
}

} // namespace

// Neither model reads the standard input or writes the standard output, so those files stay closed.
void vakt_vhdl_file_variable_register(file_object* file) { *file = {}; }
void vakt_vhdl_init_file_variable(file_object* file) { *file = {}; }

integer vakt_vhdl_file_open(file_object* file, const char* name, const array_bounds* name_bounds, integer mode) {
    if (file->kernel_index) return status_error;
    if (mode != read_mode) return mode_error;

    const std::string path(name, std::size_t(name_bounds->length));
    std::ifstream stream{path};
    stream.peek(); // a folder opens, but cannot be read
    if (!stream.is_open() || stream.bad() || path.find('\0') != path.npos) return name_error;
    current->files.push_back(std::move(stream));
    file->kernel_index = std::uint32_t(current->files.size());
    return open_ok;
}

bool vakt_vhdl_file_endfile(file_object* file) {
    return !file->kernel_index || stream_of(*file).peek() == std::ifstream::traits_type::eof();
}

void vakt_vhdl_file_close(file_object* file) {
    if (file->kernel_index) stream_of(*file).close();
    *file = {};
    while (!current->files.empty() && !current->files.back().is_open()) current->files.pop_back();
}

void vakt_vhdl_access_variable_register(access_variable* variable) { *variable = {}; }
void vakt_vhdl_init_access_variable(access_variable* variable) { *variable = {}; }

char* vakt_vhdl_access_variable_all(access_variable* variable) {
    kernel::line& line = line_of(*variable);
    return line.text.data() + line.consumed;
}

const array_bounds* vakt_vhdl_access_variable_constraints(access_variable* variable) {
    kernel::line& line = line_of(*variable);
    return &(line.bounds = to(1, integer(line.text.size() - line.consumed)));
}

void vakt_vhdl_access_variable_deallocate(access_variable* variable) {
    if (!variable->kernel_index) return;
    line_of(*variable) = {};
    current->free_lines.push_back(std::exchange(variable->kernel_index, 0));
}

// Declared by their type alone, which carries no attributes to these definitions.
CORVEL_KERNEL void vakt_std_textio_readline(design_image*, package_block*, subprogram_frame* frame) {
    run_procedure<textio_input_area, file_object&, access_variable&>(
        frame, [](file_object& file, access_variable& variable) {
            if (vakt_vhdl_file_endfile(&file)) fail("a line is read beyond the end of its file");
            kernel::line& line = allocated_line(variable);
            line.consumed = 0;
            read_line(stream_of(file), line.text);
        });
}

CORVEL_KERNEL void vakt_std_textio_read7(design_image*, package_block*, subprogram_frame* frame) {
    using parameters = parameter_list<textio_input_area, access_variable&, char, bool>;
    run_procedure<textio_input_area, access_variable&>(frame, [=](access_variable& variable) {
        byte* arguments = reinterpret_cast<byte*>(frame);
        kernel::line& line = allocated_line(variable);
        const bool good = line.consumed < line.text.size();
        if (good) store_at(arguments + parameters::offsets[1], line.text[line.consumed++]);
        store_at(arguments + parameters::offsets[2], good);
    });
}

CORVEL_KERNEL void vakt_std_textio_write7(design_image*, package_block*, subprogram_frame* frame) {
    run_procedure<procedure_area, access_variable&, string_ref, bool, integer>(
        frame, [](access_variable& variable, string_ref value, bool justified_left, integer field) {
            std::string& text = allocated_line(variable).text;
            const auto padding = std::size_t(std::max(field, value.length()) - value.length());
            text.append(justified_left ? 0 : padding, ' ')
                .append(value.begin(), value.end())
                .append(justified_left ? padding : 0, ' ');
        });
}

} // namespace corvel
