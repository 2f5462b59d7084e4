// A loopback port whose connect requests nobody answers, as with a service host
// that drops packets. Prints the port and holds it until killed.
#include <cstdio>

#include "tests/webclient/unanswered_port.h"

int main() {
  const UnansweredPort port;
  if (port.Port() == 0) {
    std::perror("unanswered_port");
    return 1;
  }
  std::printf("%d\n", port.Port());
  std::fflush(stdout);
  for (;;) pause();
}
