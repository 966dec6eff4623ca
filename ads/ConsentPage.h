// What the three consent pages share: shown and hidden by their object's active state, links
// opened in the platform's browser (and no splash ad on the way back), and the plain layout
// that every company but the template's own gets (decoration hidden, frame and board resized,
// close button moved). Sizes are canvas units of the consent object's canvas.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/UIImage.h"

namespace Vantrel {

class ConsentPage : public engine::Component {
public:
    // The company whose pages keep the template's layout.
    static constexpr const char* kTemplateCompany = "nettaro";

    // Layout parts (any may be missing).
    engine::Handle<engine::SceneObject> characters;
    engine::Handle<engine::UIImage> outline;
    engine::Handle<engine::UIImage> board;
    engine::Handle<engine::SceneObject> closeButton;

    void Show();
    void Hide();
    bool IsShown() const;

    static constexpr const char* kPageNotAvailableToast = "This page is not available";

protected:
    struct PlainLayout {
        engine::Vec2 outlineSize;
        engine::Vec2 boardSize;
        engine::Vec2 closeButtonAt;
    };

    // Opens a web page; the return from the browser shows no splash ad. A link the build
    // has no page for (empty) or that cannot be opened is answered with a toast.
    static void OpenLink(const std::string& url);
    void ApplyCompanyLayout(const PlainLayout& plain);
};

} // namespace Vantrel
