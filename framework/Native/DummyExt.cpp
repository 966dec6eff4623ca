/*
 * Carries out the requests that need more than a constant: alerts and the photo album log an
 * error, while web pages and quitting go straight to the engine.
 */
#include "framework/Native/DummyExt.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/native/UrlOpener.h"

namespace Vantrel::Native {

void DummyExt::SystemAlert(const std::string&, const std::string&, const std::string&, const std::string&, BoolCallback)
{
    engine::Log::Error("DummyExt.SystemAlert Fail : Not Impl.");
}

void DummyExt::ShowWebPage(const std::string& url) { engine::UrlOpener::Open(url); }

void DummyExt::ChoosePhotoAlbum(TextCallback callback)
{
    engine::Log::Error("ChoosePhotoAlbum is not implemented here");
    // An empty text is sent so that a caller waiting for its answer can go on.
    if (callback)
        callback({});
}

void DummyExt::ApplicationQuit() { engine::FrameLoop::RequestQuit(); }

} // namespace Vantrel::Native
