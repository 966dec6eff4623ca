/*
 * Creates and holds the single client component on which backend requests run, together with its
 * section clients. The boot reaches Initialize through the function that Install hands over. The
 * accessors and Run all go through one shared handle, which Initialize sets and Forget clears, so
 * they have nothing to offer before the first or after the second.
 */
#include "online/Dravix.h"

#include "engine/core/EngineScenes.h"
#include "engine/core/Handle.h"
#include "engine/core/World.h"
#include "engine/routine/Routines.h"
#include "framework/Debugger.h"
#include "online/PRequest.h"
#include "shell/OnlineBootServices.h"

namespace Vantrel {
namespace {

engine::Handle<Dravix>& Instance()
{
    static engine::Handle<Dravix> instance;
    return instance;
}

} // namespace

void Dravix::Install()
{
    OnlineBootServices::Install({ [](const std::string& publicKey, const std::string& privateKey,
                                      const std::string& apiUrl) {
        Initialize(publicKey, privateKey, apiUrl);
        // Checked after Initialize, because that call passes the address to the request layer.
        if (PRequest::APIURL().empty())
            Diagnostics::Debugger::Log("Dravix: no usable game-backend address is set; the backend is offline");
    } });
}

void Dravix::Initialize(const std::string& publickey, const std::string& privatekey, const std::string& apiurl)
{
    // While a client exists, a further call is ignored along with its keys and address.
    if (Instance())
        return;
    static bool listening = false;
    // Kept apart from the instance because it must survive Forget: the client may be made again
    // after a world reset, but the listener is added only once.
    if (!listening) {
        listening = true;
        engine::World::AddResetListener(&Dravix::Forget);
    }
    engine::SceneObject* object = engine::World::Create(kObjectName);
    engine::EngineScenes::DontDestroyOnLoad(object);
    Dravix* dravix = object->AddComponent<Dravix>();
    Instance() = dravix;
    dravix->_leaderboards = std::make_unique<PSection>("leaderboards");
    dravix->_playerlevels = std::make_unique<PSection>("playerlevels");
    dravix->_geoip = std::make_unique<PSection>("geoip");
    dravix->_gamevars = std::make_unique<PGameVars>();
    dravix->_achievements = std::make_unique<PSection>("achievements");
    dravix->_newsletter = std::make_unique<PSection>("newsletter");
    PRequest::Initialise(publickey, privatekey, apiurl);
}

// The handle and the request settings are dropped together, so the next Initialize starts from
// nothing.
void Dravix::Forget()
{
    Instance().reset();
    PRequest::Reset();
}

Dravix* Dravix::API() { return Instance().get(); }

// The section belongs to the component, so the pointer is borrowed and must not be kept across a
// world reset. It is null while there is no client.
PSection* Dravix::Leaderboards() { return API() ? API()->_leaderboards.get() : nullptr; }
PSection* Dravix::PlayerLevels() { return API() ? API()->_playerlevels.get() : nullptr; }
PSection* Dravix::GeoIP() { return API() ? API()->_geoip.get() : nullptr; }
PGameVars* Dravix::GameVars() { return API() ? API()->_gamevars.get() : nullptr; }
PSection* Dravix::Achievements() { return API() ? API()->_achievements.get() : nullptr; }
PSection* Dravix::Newsletter() { return API() ? API()->_newsletter.get() : nullptr; }

void Dravix::Run(engine::Routine routine)
{
    Dravix* api = API();
    if (!api) {
        Diagnostics::Debugger::LogError("Dravix: a backend request was made before the client was initialised");
        return;
    }
    // Started on the client object, which is kept across scene loads, so a request does not depend
    // on the scene that made it.
    engine::Routines::Start(api, std::move(routine));
}

} // namespace Vantrel
