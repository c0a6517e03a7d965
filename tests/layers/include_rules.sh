#!/bin/sh
# The arrows between the layers run one way.  Each rule names the files it
# covers and the includes (or names) they must not use; a break prints the
# offending lines and fails.
#   - the two machines include nothing of each other;
#   - what the platform does above the machines (the shims, the DOS
#     behaviour written once) includes neither machine nor calls on one:
#     only the list of machines and the choice among them name them;
#   - the text library stands without the DOS library;
#   - the libraries and programs reach machines only through the platform's
#     interface, never a particular machine (tests may choose one);
#   - the spooler program takes its wire format from the spool area's
#     public header;
#   - the programs and the toolkit call nothing of POSIX: they include the
#     C++ library's headers only (<cstdlib>, never <stdlib.h>, <unistd.h>
#     or <sys/stat.h>), and so do the platform headers they include; what
#     they need of the host is an area of the platform (the spooler's is
#     platform/host/spool_device.h).
# Rules that do not hold yet are listed in PENDING (one rule name a line)
# and report what still breaks them without failing.
set -u
top=${TOOLKIT_SOURCE:-$(dirname "$0")/../..}
cd "$top" || exit 2
PENDING=${PENDING-""}

failed=0
rule() {  # name, grep pattern, paths...
    name=$1 pattern=$2
    shift 2
    hits=$(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$@" 2>/dev/null | grep -v '/tests/')
    [ -z "$hits" ] && return
    case " $PENDING " in
    *" $name "*) printf 'pending %s:\n%s\n' "$name" "$hits" ;;
    *) printf 'broken %s:\n%s\n' "$name" "$hits"; failed=1 ;;
    esac
}

rule sim-not-host '#include "platform/host/' platform/sim
rule host-not-sim '#include "platform/sim/' platform/host
rule platform-above-machines '#include "platform/(host|sim)/' \
    $(ls platform/*.cpp platform/*.h | grep -v '^platform/machines\.cpp$')
# Nor does it call on a particular machine: a shim reaches its parent
# through the machine it was called on.
rule platform-names-no-machine '(host|sim)_machine\(\)' \
    $(ls platform/*.cpp | grep -v '^platform/machines\?\.cpp$')
rule text-not-dos '#include "toolkit/(dos|screen)/' toolkit/text
rule calendar-alone '#include "(toolkit/(dos|screen|text)|platform)/' toolkit/calendar
rule library-not-machines '#include "platform/(host|sim)/' toolkit
# The spooler program is the host's own resident part and may use it.
rule programs-no-machine '#include "platform/(host|sim)/|(host|sim)_machine\(\)' quenvar \
    $(ls -d utilities/* | grep -v printspool)
rule printspool-public-wire 'platform/host/spool_wire\.h' utilities/printspool
system_header='#include <[A-Za-z0-9_/]+\.h>'
rule programs-no-posix "$system_header" toolkit utilities quenvar
program_headers=$(grep -rEo --include='*.cpp' --include='*.h' '#include "platform/[A-Za-z0-9_/]+\.h"' \
    toolkit utilities quenvar | grep -v '/tests/' | sed 's/.*"\(.*\)"/\1/' | sort -u)
rule programs-headers-no-posix "$system_header" $program_headers

[ $failed = 0 ] && echo "every rule not pending holds"
exit $failed
