/*
 * Defines the engine's one settings record, started from its in-class defaults.
 */
#include "quenvar/engine/converter_settings.h"

namespace quenvar {

ConverterSettings converter_settings;

}  // namespace quenvar
