// A probe's record as one JSON object, for scripts (pylo-probe --json):
//   {"host":…,"proxy":…,"port":…,"address":…,"result":…,"status":…,"error":…,["detail":…,]
//    "attempts":[{"connected":…,"connect_ms":…,"error":…,"status":…,"exchange_ms":…},…],
//    "cause":…,"local":{"address":…,"interface":…}|null,
//    "network":{"default_route":…,"interfaces":[{"name":…,"addresses":[…]},…]}}
// "address" is left out when the host did not resolve; "error" is then "unresolved" and "detail"
// holds the resolver's message, otherwise "error" is null and there is no "detail". "cause" is
// one of check_cause.h's words; "local" is null when this computer's routing gives no way to the
// address connected to (or there is none), and each of its values is null when not learnt;
// "default_route" is null, and "interfaces" too, when it could not be learnt.
#pragma once

#include <string>
#include <string_view>

#include "attempt_record.h"

namespace pylo {

// One line, ending in a line end. Always valid JSON: the host and proxy texts (any bytes) are
// escaped, and bytes that are not UTF-8 become U+FFFD.
std::string ProbeRecordJson(const ProbeRecord& record);

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

}  // namespace pylo
