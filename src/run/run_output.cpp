#include "run/run_output.h"

namespace kv::run {

TRunOutputs run_outputs;

}  // namespace kv::run
