// Prints each benchmark beside its floor from the same run. `--only NAME` runs one section;
// `--list` names them. The exit code is 0 even when a figure misses its bound: this is a
// measurement, not a test.
#include <cstdio>
#include <cstring>
#include <string>

#include "Bench.h"
#include "app/client/ClientMain.h"
#include "process/Signals.h"

int main(int argc, char** argv) {
  proc::endOnSignals();
  if (int code = 0; bench::runVisitProbe(argc, argv, code)) return code;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc) only = argv[++i];
    else if (std::strcmp(argv[i], "--list") == 0) {
      for (const auto& s : bench::sections()) std::printf("%s\n", s.name.c_str());
      return 0;
    } else if (int code = 0; bench::runProbe(argv[i], code)) {
      return code;
    }
  }
  int missed = 0;
  for (const auto& s : bench::sections())
    if (only.empty() || only == s.name) missed += s.run() ? 0 : 1;
  std::printf("%d section(s) missed a bound\n", missed);
  cardduel::stopClient();
  return 0;
}
