// Command line: the options, the subcommand and its entries, one from the
// arguments or one a line from standard input.
#include "quenvar/app/cli.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/escape_text.h"
#include "platform/files.h"
#include "quenvar/app/app_state.h"
#include "quenvar/app/batch_lines.h"
#include "quenvar/app/out.h"
#include "quenvar/app/result_lines.h"
#include "quenvar/help.h"
#include "quenvar/engine/calendar_round.h"
#include "quenvar/engine/correlation.h"

namespace quenvar {

namespace {

enum Subcommand { sub_none, sub_lc, sub_date, sub_round, sub_pictun, sub_sequence, sub_today };

struct Named {
    const char* name;
    Subcommand sub;
};
constexpr Named subcommands[] = {
    {"lc", sub_lc},         {"date", sub_date},         {"round", sub_round},
    {"pictun", sub_pictun}, {"sequence", sub_sequence}, {"today", sub_today},
};

Subcommand subcommand_of(const char* arg) {
    for (const Named& n : subcommands)
        if (std::strcmp(arg, n.name) == 0) return n.sub;
    return sub_none;
}

void error_text(const std::string& s) {
    pc::console_write(pc::handle_stderr, s.data(), static_cast<int>(s.size()));
}

int usage_error(const std::string& why) {
    error_text("quenvar: " + why + "\nTry 'quenvar --help'.\n");
    return 2;
}

char upper_of(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool all_digits(const char* s) {
    if (*s == 0) return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9') return false;
    return true;
}

// --correlation read as the correlation dialogue reads its field: blanks
// trimmed, a name (any case) when it begins with a letter, else the digits
// of a number (commas and the like dropped).  A name may also be given by a
// prefix that no other name shares; an exact name always wins.
bool correlation_option(const char* value, std::string* why) {
    char text[64];
    if (std::strlen(value) >= sizeof text) {
        *why = "--correlation: Invalid input.";
        return false;
    }
    std::strcpy(text, value);
    const char* p = text;
    while (*p == ' ' || *p == '\t') ++p;
    bool named = (*p >= 'A' && *p <= 'Z') || (*p >= 'a' && *p <= 'z');
    if (!named) {
        CorrelationOutcome o = correlation_select(text);
        if (o == correlation_selected) return true;
        *why = "--correlation: " + std::string(value) + ": " +
               (o == correlation_unchanged ? "Invalid input." : correlation_message(o));
        return false;
    }
    char upper[64];
    size_t n = 0;
    for (; p[n]; ++n) upper[n] = upper_of(p[n]);
    while (n > 0 && (upper[n - 1] == ' ' || upper[n - 1] == '\t')) --n;
    upper[n] = 0;
    int found = -1, matches = 0;
    std::string names;
    for (int i = 0; i < correlation_count && converter_settings.correlations[i].name[0]; ++i) {
        if (std::strcmp(converter_settings.correlations[i].upper, upper) == 0) {
            found = i;
            matches = 1;
            break;
        }
        if (std::strncmp(converter_settings.correlations[i].upper, upper, n) == 0) {
            found = i;
            ++matches;
            names += names.empty() ? "" : ", ";
            names += converter_settings.correlations[i].name;
        }
    }
    if (matches == 0) {
        *why = "--correlation: " + std::string(value) + ": Name not found.";
        return false;
    }
    if (matches > 1) {
        *why = "--correlation: " + std::string(value) + " names more than one: " + names;
        return false;
    }
    std::strcpy(text, converter_settings.correlations[found].name);
    correlation_select(text);
    return true;
}

// The long options; a prefix that only one of them begins with stands for
// it.
constexpr const char* long_options[] = {"--json",       "--dmy",     "--correlation",
                                        "--bearers",    "--month-base", "--interactive",
                                        "--help",       "--version"};

// The option that arg (without its "=value") names, or "" with why.
std::string long_option(const std::string& arg, std::string* why) {
    std::string found;
    int matches = 0;
    for (const char* o : long_options) {
        if (arg == o) return arg;
        if (std::strncmp(o, arg.c_str(), arg.size()) == 0) {
            found = o;
            ++matches;
        }
    }
    if (matches == 1) return found;
    *why = (matches == 0 ? "unknown option " : "ambiguous option ") + arg;
    return "";
}

constexpr int max_words = 64;

struct Arguments {
    Subcommand sub = sub_none;
    std::string positional[max_words];
    int count = 0;
};

// Reads the options wherever they stand, up to a "--"; the rest are the
// subcommand and its words.  Answers 0, or the exit status of a usage
// error (or of the usage itself, for --help).
int parse_arguments(int argc, char** argv, Arguments* a) {
    int bearers = 2, base = 0;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool has_value = false;
        bool is_option = options && arg.size() > 1 && arg[0] == '-' &&
                         !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '+';
        if (options && arg == "--") {
            options = false;
            continue;
        }
        if (is_option && arg.rfind("--", 0) == 0) {
            size_t eq = arg.find('=');
            if (eq != std::string::npos) {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                has_value = true;
            }
            std::string why;
            arg = long_option(arg, &why);
            if (arg.empty()) return usage_error(why);
        }
        // The value after "=", or the next argument.
        auto take_value = [&](std::string* out) {
            if (has_value) {
                *out = value;
                return true;
            }
            if (i + 1 >= argc) return false;
            *out = argv[++i];
            return true;
        };
        if (!is_option) {
            if (a->sub == sub_none) {
                a->sub = subcommand_of(arg.c_str());
                if (a->sub == sub_none) return usage_error("unknown subcommand " + arg);
            } else {
                if (a->count == max_words) return usage_error("too many words");
                a->positional[a->count++] = argv[i];
            }
        } else if (arg == "--help" || arg == "--version") {
            char word[16];
            std::snprintf(word, sizeof word, "%s", arg.c_str());
            char* args[] = {argv[0], word, nullptr};
            return program_prologue(2, args, quenvar_help) == 0 ? 0 : 1;
        } else if (arg == "--json" || arg == "--dmy") {
            if (has_value) return usage_error(arg + " takes no value");
            if (arg == "--json") converter_state.json_lines = true;
            if (arg == "--dmy") converter_settings.date_order = 'E';
        } else if (arg == "--correlation") {
            std::string v, why;
            if (!take_value(&v)) return usage_error("--correlation needs a number or a name");
            if (!correlation_option(v.c_str(), &why)) return usage_error(why);
        } else if (arg == "--bearers" || arg == "--month-base") {
            std::string v;
            bool bear = arg == "--bearers";
            if (!take_value(&v) || v.size() != 1 || v[0] < '0' || v[0] > (bear ? '2' : '1'))
                return usage_error(arg + (bear ? " takes 0, 1 or 2" : " takes 0 or 1"));
            (bear ? bearers : base) = v[0] - '0';
        } else {
            return usage_error(arg == "--interactive" ? "--interactive stands alone"
                                                      : "unknown option " + arg);
        }
    }
    round_system_set(base, bearers);
    return 0;
}

std::string joined(const Arguments& a, int from, int to) {
    std::string s;
    for (int i = from; i < to; ++i) s += (i > from ? " " : "") + a.positional[i];
    return s;
}

bool count_of(const std::string& text, int32_t* count) {
    if (!all_digits(text.c_str()) || text.size() > 9) return false;
    *count = static_cast<int32_t>(std::stol(text));
    return *count > 0;
}

// The subcommand on one entry; the years or the count come from the
// command line.
const char* convert(const Arguments& a, const char* entry, const std::string& first,
                    const std::string& last, int32_t count) {
    switch (a.sub) {
        case sub_lc:
            return lc_entry(entry);
        case sub_date:
            return date_entry(entry);
        case sub_round:
            return round_entry(entry, first.empty() ? nullptr : first.c_str(),
                               last.empty() ? nullptr : last.c_str());
        case sub_pictun:
            return pictun_entry(entry);
        case sub_sequence:
            return sequence_entry(entry, count);
        default:
            return today_entry();
    }
}

// An entry as a refusal shows it: nothing of it can move the cursor or
// start a line on the terminal.
std::string shown(const std::string& entry) {
    return pc::escape_text(entry, true);
}

struct Batch {
    const Arguments* a;
    const std::string* first;
    const std::string* last;
    int32_t count;
    int status;
};

// A refused line of a batch on standard error, named by its number and
// shown as it came.  Kept out of line so that the conversion of a good line
// does not pay for its strings.
[[gnu::noinline]] void report_refused(const char* text, size_t length, long number,
                                     const char* refused, bool cut = false) {
    lines_flush();
    error_text("quenvar: line " + std::to_string(number) + ": " +
               shown(std::string(text, length)) + (cut ? "...: " : ": ") + refused + "\n");
}

void convert_line(void* context, char* text, size_t length, long number, const char* as_read,
                  bool cut) {
    Batch* b = static_cast<Batch*>(context);
    if (cut) {
        // Its start alone is shown: enough to find the line.
        constexpr size_t shown_bytes = 40;
        report_refused(as_read ? as_read : text, length < shown_bytes ? length : shown_bytes,
                       number, "Line longer than 4096 bytes.", true);
        b->status = 1;
        return;
    }
    if (const char* refused = convert(*b->a, text, *b->first, *b->last, b->count)) {
        report_refused(as_read ? as_read : text, length, number, refused);
        b->status = 1;
    }
}

// The answers so far go out before each read, which may wait for a line
// still to be typed: a batch typed at a terminal is answered line by line.
long long read_stdin(void*, char* buf, size_t n) {
    lines_flush();
    return pc::file_read(pc::handle_stdin, buf, static_cast<long long>(n));
}

// Every line of standard input as an entry; answers 1 when any was refused
// or standard input could not be read to its end.
int convert_lines(const Arguments& a, const std::string& first, const std::string& last,
                  int32_t count) {
    Batch b{&a, &first, &last, count, 0};
    long lines = 0;
    if (batch_lines(LineReader{read_stdin, nullptr, 1 << 16}, convert_line, &b, &lines) < 0) {
        lines_flush();
        error_text("quenvar: standard input: read failed" +
                   (lines > 0 ? " after line " + std::to_string(lines) : std::string()) + "\n");
        return 1;
    }
    return b.status;
}


// The words of the command line cut into entries, each converted in turn:
// a word that begins with a digit starts an entry, unless the word before
// it ends in a sign ("9.9.16.0.0 + 5", "1.2.3 + 4.5"); the others (a
// calendar letter, "+5") belong to the entry before them.
int entries_of(const Arguments& a, std::string* out, int room) {
    int n = 0;
    for (int i = 0; i < a.count; ++i) {
        const std::string& w = a.positional[i];
        // A date with a sign before its year ("-0100-03-01") starts one too.
        size_t digit = w[0] == '-' || w[0] == '+' ? 1 : 0;
        bool starts = w[digit] >= '0' && w[digit] <= '9' &&
                      (digit == 0 || w.find_first_of("-/", 1) != std::string::npos);
        char before = i > 0 && !a.positional[i - 1].empty() ? a.positional[i - 1].back() : 0;
        if (n == 0 || (starts && before != '+' && before != '-')) {
            if (n == room) return -1;
            out[n++] = w;
        } else {
            out[n - 1] += " " + w;
        }
    }
    return n;
}

}  // namespace

bool is_recording_word(const char* arg) {
    const char word[] = "QUILLPEN";
    size_t i = 0;
    for (; arg[i] && word[i]; ++i)
        if (upper_of(arg[i]) != word[i]) return false;
    return arg[i] == 0 && word[i] == 0;
}

bool command_line_wanted(int argc, char** argv) {
    if (argc < 2) return false;
    // The screens: -i, --interactive or a prefix of it, the recording word.
    std::string a = argv[1];
    if (a == "-i" || (a.size() > 3 && std::string("--interactive").rfind(a, 0) == 0)) return false;
    return !is_recording_word(argv[1]);
}

int command_line_run(int argc, char** argv) {
    correlation_names_init();
    correlation_reset();
    converter_settings.date_order = 'A';
    converter_state.json_lines = false;
    Arguments a;
    if (int status = parse_arguments(argc, argv, &a)) return status;
    if (a.sub == sub_none) return usage_error("a subcommand is needed");
    // Beyond 13.0.0.0.0 the count goes on as far as day numbers reach.
    converter_state.last_result_day = INT32_MAX - converter_settings.correlation_number;

    std::string entry, first, last;
    int32_t count = 3;
    bool from_input = a.count > 0 && a.positional[0] == "-";
    int words = from_input ? 1 : a.count;
    switch (a.sub) {
        case sub_today:
            if (a.count != 0) return usage_error("today takes no entry");
            break;
        case sub_round:
            // The date is up to four words; two more are the range of years.
            if (from_input) {
                if (a.count != 1 && a.count != 3) return usage_error("round - [FROM_YEAR TO_YEAR]");
            } else {
                std::string all = joined(a, 0, a.count);
                char w[7][32];
                int n = std::sscanf(all.c_str(), "%31s %31s %31s %31s %31s %31s %31s", w[0], w[1],
                                    w[2], w[3], w[4], w[5], w[6]);
                if (n < 1 || n == 5 || n > 6)
                    return usage_error("round \"4 Ahau 3 Kankin\" [FROM_YEAR TO_YEAR]");
                entry = n == 6 ? std::string(w[0]) + " " + w[1] + " " + w[2] + " " + w[3] : all;
                if (n == 6) first = w[4], last = w[5];
            }
            if (from_input && a.count == 3) first = a.positional[1], last = a.positional[2];
            break;
        case sub_sequence:
            if (a.count >= 2 && all_digits(a.positional[a.count - 1].c_str())) {
                if (!count_of(a.positional[a.count - 1], &count))
                    return usage_error("COUNT is a number of days from 1 on");
                words = from_input ? 1 : a.count - 1;
                if (from_input && a.count != 2) return usage_error("sequence - [COUNT]");
            } else if (from_input && a.count != 1) {
                return usage_error("sequence - [COUNT]");
            }
            entry = joined(a, 0, words);
            break;
        default:
            if (a.count == 0) return usage_error(std::string("an entry is needed"));
            if (from_input && a.count != 1) return usage_error("- stands alone");
            break;
    }
    // lc, date and pictun take several entries, one after another.
    std::string entries[max_words];
    int entry_count = 1;
    entries[0] = entry;
    if (!from_input && (a.sub == sub_lc || a.sub == sub_date || a.sub == sub_pictun))
        entry_count = entries_of(a, entries, max_words);

    lines_to_stdout(true);
    result_weekdays(true);
    int status = 0;
    if (from_input) {
        status = convert_lines(a, first, last, count);
    } else {
        for (int i = 0; i < entry_count; ++i) {
            const std::string& e = entries[i];
            if (const char* refused = convert(a, e.c_str(), first, last, count)) {
                lines_flush();
                error_text("quenvar: " + (e.empty() ? std::string() : shown(e) + ": ") + refused +
                           "\n");
                status = 1;
            }
        }
    }
    result_weekdays(false);
    lines_to_stdout(false);
    return status;
}

}  // namespace quenvar
