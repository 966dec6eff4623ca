// Test helper: a port of 127.0.0.1 that nobody listens on at the moment, as the kernel picks
// one, for services that find each other by a port setting (the loopback room service). A
// fixed port in the range the kernel hands out to client sockets would now and then be taken
// by another test running at the same time.
#pragma once

namespace testsupport {

// 0 when no port could be had.
int FreeLoopbackPort();

}  // namespace testsupport
