/*
 * Screens a link and passes it to a spawner, by default one that starts the program through
 * posix_spawnp. Open checks IsAllowed, copies the current spawner under the state's lock and calls
 * the copy after releasing it. SpawnProcess keeps the ids of the children it started in a static
 * list of its own, under a separate mutex.
 */
#include "engine/native/UrlOpener.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>

extern char** environ;

namespace engine {
namespace {

constexpr std::array<const char*, 3> kAllowedSchemes = { "http", "https", "market" };

std::string SchemeOf(const std::string& url)
{
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

// Children are reaped at the next open, so finished openers never pile up as zombies.
void ReapFinishedChildren(std::vector<pid_t>& children)
{
    // With WNOHANG, waitpid gives 0 only while the child still runs; its id (ended) and -1 (no
    // such child) both drop the entry.
    std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool SpawnProcess(const std::vector<std::string>& argv)
{
    static std::mutex mutex;
    static std::vector<pid_t> children;
    std::lock_guard lock(mutex);
    ReapFinishedChildren(children);

    std::vector<char*> args;
    args.reserve(argv.size() + 1);
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    // The array must end with a null pointer. Its other entries borrow the strings of argv, which
    // outlives the call.
    args.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    children.push_back(pid);
    return true;
}

struct OpenerState {
    std::mutex mutex;
    UrlOpener::Spawner spawner = SpawnProcess;
};

OpenerState& State()
{
    static OpenerState state;
    return state;
}

} // namespace

bool UrlOpener::IsAllowed(const std::string& url)
{
    const bool clean = std::none_of(url.begin(), url.end(),
        [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) || c == ' '; });
    const std::string scheme = SchemeOf(url);
    const bool known = std::any_of(kAllowedSchemes.begin(), kAllowedSchemes.end(),
        [&](const char* allowed) { return scheme == allowed; });
    // Something must follow the colon: "http:" has 5 characters, no more than 4 + 1, and is
    // refused.
    return clean && known && url.size() > scheme.size() + 1;
}

bool UrlOpener::Open(const std::string& url)
{
    if (!IsAllowed(url)) {
        Log::Warning("UrlOpener: refused a link that is not http, https or market");
        return false;
    }
    // The copy lets a spawner call SetSpawner itself without locking the mutex twice.
    Spawner spawner;
    {
        auto& state = State();
        std::lock_guard lock(state.mutex);
        spawner = state.spawner;
    }
    if (!spawner({ OPENER_PROGRAM, url })) {
        Log::Warning(std::string("UrlOpener: could not start ") + OPENER_PROGRAM);
        return false;
    }
    return true;
}

void UrlOpener::SetSpawner(Spawner spawner)
{
    auto& state = State();
    std::lock_guard lock(state.mutex);
    state.spawner = spawner ? std::move(spawner) : Spawner(SpawnProcess);
}

void UrlOpener::ResetSpawner()
{
    SetSpawner(nullptr);
}

} // namespace engine
