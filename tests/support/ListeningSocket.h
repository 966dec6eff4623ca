// Test helper: finds the socket a server of this process listens on, so a test can make
// that socket fail under the server and see how it copes.
#pragma once

namespace testsupport {

// The descriptor of the socket listening on `port` of an IPv4 address; -1 when there is none.
int ListeningSocketOn(int port);

}  // namespace testsupport
