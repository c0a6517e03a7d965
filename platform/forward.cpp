// The forwarding tables: one function template serves every operation.
#include "platform/forward.h"

#include "platform/console.h"
#include "platform/clock.h"
#include "platform/video.h"
#include "platform/keyboard.h"
#include "platform/ports.h"
#include "platform/process.h"
#include "platform/printer.h"
#include "platform/files.h"
#include "platform/dirs.h"
#include "platform/drives.h"
#include "platform/bios_disk.h"
#include "platform/spool.h"

namespace pc {

namespace {

// The operation op of the area area, called on m's parent with the parent.
template <auto area, auto op, class R, class... A>
R forward(const Machine* m, A... a) {
    // The parent goes in as the machine argument, not m, so its operation finds its own state and
    // its own parent. In a stack of wrappers A over B over the host, a call on A arrives in B's
    // slot with B, then in the host's with the host. The parent is read at each call and must not
    // be null by then. Pointer arguments pass unchanged, so results land directly in the caller's
    // buffers.
    const Machine* p = m->parent;
    return (p->*area->*op)(p, a...);
}

// The same for an operation a machine may leave out: without it the parent
// answers as the wrapper would, with DOS's invalid function.
template <auto area, auto op, class R, class... A>
R forward_optional(const Machine* m, A... a) {
    // A wrapper's slot is filled even when the parent's is null, so a test such as the one in
    // file_size_of succeeds on the wrapper and the real test has to be made here. A parent without
    // size_of then gives -1, the same answer file_size_of gives when called on that parent
    // directly.
    const Machine* p = m->parent;
    if (!(p->*area->*op)) return -dos_err_function;
    return (p->*area->*op)(p, a...);
}

// An operation with no answer that a machine may leave out: nothing is
// done without it.
template <auto area, auto op, class... A>
void forward_if_any(const Machine* m, A... a) {
    // With no return value there is no error to hand back; the test only keeps a null slot from
    // being called.
    const Machine* p = m->parent;
    if (p->*area->*op) (p->*area->*op)(p, a...);
}

}  // namespace

// In these tables R and A are deduced from the type of the slot being filled. Entries go by
// position, so they must follow the field order of the struct.
const ConsoleOps console_forward = {
    forward<&Machine::console, &ConsoleOps::write>,
    forward<&Machine::console, &ConsoleOps::key_no_echo>,
    forward<&Machine::console, &ConsoleOps::key_ready>,
    forward<&Machine::console, &ConsoleOps::line_begin>,
    forward<&Machine::console, &ConsoleOps::line_key>,
    forward<&Machine::console, &ConsoleOps::line_end>,
    forward<&Machine::console, &ConsoleOps::device_info>,
};

const ClockOps clock_forward = {
    forward<&Machine::clock, &ClockOps::date_get>,
    forward<&Machine::clock, &ClockOps::date_set>,
    forward<&Machine::clock, &ClockOps::time_get>,
    forward<&Machine::clock, &ClockOps::time_set>,
    forward<&Machine::clock, &ClockOps::ticks_get>,
    forward<&Machine::clock, &ClockOps::ms_now>,
    forward<&Machine::clock, &ClockOps::pause_ms>,
};

// Only close may be null in the parent; the other slots are called without a test.
const VideoOps video_forward = {
    forward<&Machine::video, &VideoOps::set_mode>,
    forward<&Machine::video, &VideoOps::set_cursor_shape>,
    forward<&Machine::video, &VideoOps::set_cursor>,
    forward<&Machine::video, &VideoOps::get_cursor>,
    forward<&Machine::video, &VideoOps::select_page>,
    forward<&Machine::video, &VideoOps::write_char>,
    forward<&Machine::video, &VideoOps::teletype>,
    forward<&Machine::video, &VideoOps::get_mode>,
    forward<&Machine::video, &VideoOps::equipment>,
    forward<&Machine::video, &VideoOps::memory>,
    forward<&Machine::video, &VideoOps::open>,
    forward<&Machine::video, &VideoOps::stays>,
    forward_if_any<&Machine::video, &VideoOps::close>,
};

const KeyboardOps keyboard_forward = {
    forward<&Machine::keyboard, &KeyboardOps::read>,
    forward<&Machine::keyboard, &KeyboardOps::peek>,
    forward<&Machine::keyboard, &KeyboardOps::shift_state>,
};

// A vector set through a wrapper lands in the parent's table, where the host's raise_int0 looks
// for it.
const PortOps ports_forward = {
    forward<&Machine::ports, &PortOps::in>,
    forward<&Machine::ports, &PortOps::out>,
    forward<&Machine::ports, &PortOps::print_screen>,
    forward<&Machine::ports, &PortOps::vector_get>,
    forward<&Machine::ports, &PortOps::vector_set>,
};

const ProcessOps process_forward = {
    forward<&Machine::process, &ProcessOps::env_get>,
    forward<&Machine::process, &ProcessOps::run>,
};

const PrinterOps printer_forward = {
    forward<&Machine::printer, &PrinterOps::write>,
    forward<&Machine::printer, &PrinterOps::flush>,
    forward<&Machine::printer, &PrinterOps::close>,
};

// Order matters most here: create and remove have the same signature, so exchanging them would
// compile and make a delete create or truncate the file. The last three go through the optional
// form because files.h lets a machine leave them null.
const FileOps files_forward = {
    forward<&Machine::files, &FileOps::open>,
    forward<&Machine::files, &FileOps::create>,
    forward<&Machine::files, &FileOps::close>,
    forward<&Machine::files, &FileOps::read>,
    forward<&Machine::files, &FileOps::write>,
    forward<&Machine::files, &FileOps::seek>,
    forward<&Machine::files, &FileOps::length>,
    forward<&Machine::files, &FileOps::own_exe_path>,
    forward_optional<&Machine::files, &FileOps::size_of>,
    forward_optional<&Machine::files, &FileOps::remove>,
    forward_optional<&Machine::files, &FileOps::truncate>,
};

// Only dir_stamp and name_alone may be null in the parent.
const DirOps dirs_forward = {
    forward<&Machine::dirs, &DirOps::stamp_get>,
    forward<&Machine::dirs, &DirOps::stamp_set>,
    forward<&Machine::dirs, &DirOps::attr_get>,
    forward<&Machine::dirs, &DirOps::attr_set>,
    forward<&Machine::dirs, &DirOps::dir_open>,
    forward<&Machine::dirs, &DirOps::dir_list>,
    forward<&Machine::dirs, &DirOps::dir_listed>,
    forward<&Machine::dirs, &DirOps::dir_lookup>,
    forward<&Machine::dirs, &DirOps::dir_info>,
    forward<&Machine::dirs, &DirOps::dir_close>,
    forward_optional<&Machine::dirs, &DirOps::dir_stamp>,
    forward_optional<&Machine::dirs, &DirOps::name_alone>,
};

const DriveOps drives_forward = {
    forward<&Machine::drives, &DriveOps::current>,
    forward<&Machine::drives, &DriveOps::select>,
    forward<&Machine::drives, &DriveOps::dpb_get>,
    forward<&Machine::drives, &DriveOps::chdir>,
    forward<&Machine::drives, &DriveOps::getcwd>,
    forward<&Machine::drives, &DriveOps::free_space>,
    forward<&Machine::drives, &DriveOps::removable>,
    forward<&Machine::drives, &DriveOps::logical_map>,
    forward<&Machine::drives, &DriveOps::version>,
};

// raise_int0 runs with the parent as its machine, so the host's version reads vector 0 from the
// parent's ports. A wrapper that replaces vector_get is not asked.
const BiosDiskOps bios_disk_forward = {
    forward<&Machine::bios_disk, &BiosDiskOps::int13>,
    forward<&Machine::bios_disk, &BiosDiskOps::equipment>,
    forward<&Machine::bios_disk, &BiosDiskOps::rom_date>,
    forward<&Machine::bios_disk, &BiosDiskOps::reset_flag_get>,
    forward<&Machine::bios_disk, &BiosDiskOps::reset_flag_set>,
    forward<&Machine::bios_disk, &BiosDiskOps::raise_int0>,
};

const SpoolOps spool_forward = {
    forward<&Machine::spool, &SpoolOps::install_check>,
    forward<&Machine::spool, &SpoolOps::submit>,
    forward<&Machine::spool, &SpoolOps::cancel>,
    forward<&Machine::spool, &SpoolOps::cancel_all>,
    forward<&Machine::spool, &SpoolOps::queue>,
    forward<&Machine::spool, &SpoolOps::release>,
    forward<&Machine::spool, &SpoolOps::fault>,
    forward<&Machine::spool, &SpoolOps::retry>,
    forward<&Machine::spool, &SpoolOps::install>,
};

// All of w is overwritten, and fields after parent take their defaults, so a wrapper sets its own
// tables and state after this call. The forwarding tables are const and shared: to replace an
// operation, copy the table, change the slot and point w at the copy. The parent is kept by
// pointer and must outlive its use through w; a null one is accepted here but fails at the first
// forwarded call.
void machine_wrap(Machine* w, const Machine* parent, const char* name) {
    *w = Machine{name,           &console_forward, &clock_forward,   &video_forward,
                 &keyboard_forward, &ports_forward,  &process_forward, &printer_forward,
                 &files_forward,  &dirs_forward,     &drives_forward,  &bios_disk_forward,
                 &spool_forward,  parent};
}

}  // namespace pc
