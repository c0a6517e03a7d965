// What every program does first on Linux: answer --help and --version, and
// make sure that output which could not be written is not taken for success.
#pragma once

// The program's usage for --help: what it does, its arguments, its settings
// (the TOOLKIT_ variables it reads).  program_prologue adds the line that names
// the manual page.
struct ProgramHelp {
    const char* name;  // as the program is installed: "epochday", "print.exe"
    const char* text;  // the usage, each line ending in a line feed
};

// Called at the top of main, before the program does anything else.
// First the machine is chosen: when the settings (TOOLKIT_MACHINE,
// TOOLKIT_FAULTS) name none that can start, the reason is on standard
// error and the answer is 2, the program's exit status.
// --help or -h anywhere before a "--" on the command line prints the usage on standard
// output, --version prints the name and the toolkit's version; either ends
// the program with the answer (0, or 1 when even that could not be written).
// Otherwise answers -1 and arranges that, when a write to standard output
// failed during the run, the program says so on standard error at its end
// and its exit status is not 0.
int program_prologue(int argc, char** argv, const ProgramHelp& help);

// Called by main with the status it returns, on every way out after the
// prologue: the machine the program ran on ends (its printer job, its
// screen dump), then the status is answered.
int program_end(int status);

// For a program that takes no options of its own, called after
// program_prologue: an argument that begins with "-" and a letter (or "--"
// and more) is refused with the usage on standard error, answering 2; a
// first "--" ends the options and is taken out of argv (argc one less), so
// that a file named like an option can be reached.  A negative number
// ("-5", "-1:00") is not taken for an option.  Otherwise answers -1.
int program_operands(int& argc, char** argv, const ProgramHelp& help);
