// Closes every open popup (one at a time, 0.3 s of game time apart) and then opens the
// popup "scene" (a name ending in "Popup"), changes to the scene "scene", or, with
// "emberScene", loads that engine scene and enters "scene" there; "param" goes to the screen
// as it came. The work runs on the framework's persistent task runner, so the reply (empty)
// comes at once and a request right after it may still see the old screen.
#pragma once

#include <any>
#include <memory>
#include <string>

#include "automation/JobRequest.h"
#include "engine/routine/Routine.h"

namespace Orvane::Requests {

class ChangeScene : public JobRequest {
public:
    static constexpr double kPopupCloseInterval = 0.3;
    static constexpr const char* kPopupSuffix = "Popup";
    static constexpr const char* kLoadingScene = "Loading";

    using JobRequest::JobRequest;
    std::unique_ptr<JobResponse> Process() override;

private:
    static engine::Routine Run(std::string scene, std::string emberScene, std::any param);
};

}  // namespace Orvane::Requests
