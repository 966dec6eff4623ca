// The look of the floating reward box "BoxRewardUI" in the play scene: the sliding strip
// "Form" (tapped to open the box) with the small box "Box", its place holder "BoxN" and the
// countdown "Btn/Time"; the large box "Box" of the opening animation; and the two anchors the
// handler reads (the top of the play area and the screen centre). Built under the play
// scene's root the first time the box is needed.
#pragma once

namespace engine {
class SceneObject;
}

namespace Vantrel {

class BoxRewardHandler;

class BoxRewardLayout {
public:
    static BoxRewardHandler* Build(engine::SceneObject& sceneRoot);
};

}  // namespace Vantrel
