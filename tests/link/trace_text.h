// Requests as text, so that tests compare whole sequences at a glance.
#pragma once

#include <string>
#include <vector>

#include "qz/sim/activity.h"

namespace qz::test {

// One line per request: "04 0F 02 00" (a command and its bytes; "04-" when sent without an
// input buffer), "02 65536" (data out and its length), "82 65536", "84 64", "86 64" (reads).
std::vector<std::string> TraceLines(const std::vector<sim::TraceEntry>& trace);

// One word per step: "wait" (a status poll), "erase:BLOCK", "prog:ADDR:N" and "read:ADDR:N"
// (byte address in hex, length), "readmode", "access", "lock:UNIT" (hex); other lines as they
// are.
std::string Summary(const std::vector<std::string>& lines);

}  // namespace qz::test
