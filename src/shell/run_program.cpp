#include "shell/run_program.h"

#include "console/program_end.h"

namespace zentharo {

void RunProgram(Console& console) {
  console.EndProgram();
}

}  // namespace zentharo
