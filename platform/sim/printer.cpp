#include "platform/printer.h"
#include "platform/sim/sim.h"

namespace pc::sim {

extern const PrinterOps printer_ops = {};
extern const SimArea printer_area = {"printer", nullptr, nullptr};

}  // namespace pc::sim
