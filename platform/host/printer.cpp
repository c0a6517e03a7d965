#include "platform/printer.h"

namespace pc::host {

extern const PrinterOps printer_ops = {};

}  // namespace pc::host
