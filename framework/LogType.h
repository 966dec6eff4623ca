// The kinds of engine log line that the crash reporter's log handler tells apart, with the
// values the handler's callers pass.
#pragma once

namespace Vantrel::Diagnostics {

enum class LogType {
    Error = 0,
    Assert = 1,
    Warning = 2,
    Log = 3,
    Exception = 4,
};

} // namespace Vantrel::Diagnostics
