// The engine's URL opener: hands store and web links to the desktop's opener program
// (xdg-open) as one argument of an argument list, never through a shell. Only http, https
// and market links are accepted; anything else, or a link with spaces or control
// characters, is refused with a warning. Tests inject a spawner so nothing is started.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class UrlOpener {
public:
    // Starts the program argv[0] with the arguments argv; true when it was started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr const char* OPENER_PROGRAM = "xdg-open";

    // True when the link was accepted and handed to the opener.
    static bool Open(const std::string& url);
    static bool IsAllowed(const std::string& url);

    static void SetSpawner(Spawner spawner);
    static void ResetSpawner();
};

} // namespace engine
