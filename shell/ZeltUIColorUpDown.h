// Tints a pressable kit item (a button) while it is held: on press every sprite and text it
// covers tweens towards the down colour (an element on the target object itself to downColor,
// one on a child to downColor times its own colour), and on release back to its up colour. The
// target object's own elements are released to upColor; children keep their own colours. The
// up and down colours may come from the theme: VTThemeColorUpDown sets them and sends
// "OnChangeTheme", which rebuilds the records and repaints the target object's own elements.
// Records are built when the component starts and at every theme change, from scratch.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "shell/UIItem.h"

namespace Vantrel {

struct ZeltColorSprite {
    engine::Handle<engine::SpriteRenderer> ZeltSprite;
    engine::Color upColor = engine::Color::White();
    bool onTarget = false;
};

struct ZeltColorTextMesh {
    engine::Handle<engine::TextRenderer> ZeltTextMesh;
    engine::Color upColor = engine::Color::White();
    bool onTarget = false;
};

class ZeltUIColorUpDown : public engine::Component {
public:
    static constexpr const char* kChangeThemeMessage = "OnChangeTheme";
    static constexpr float kDefaultTweenDuration = 0.2f;
    // The tint of a held game button: dark enough that the press shows on every face colour.
    static constexpr engine::Color kPressedTint{0.7f, 0.7f, 0.7f, 1.0f};

    // Makes a built button darken with its caption and icon while held.
    static ZeltUIColorUpDown* AddTo(engine::SceneObject& button);

    ZeltUIColorUpDown();

    engine::Handle<engine::SceneObject> target;
    engine::Handle<engine::SpriteRenderer> buttonSprite;
    bool isChildTween = false;
    float tweenDuration = kDefaultTweenDuration;
    engine::Color downColor = engine::Color::White();

    std::vector<ZeltColorSprite> ZeltSprites;
    std::vector<ZeltColorTextMesh> ZeltTextMeshs;

    // Takes effect at the next set-up; repaints nothing by itself.
    engine::Color UpColor() const { return upColor_; }
    void SetUpColor(const engine::Color& color) { upColor_ = color; }

    void SetColor(bool isChangeTheme);
    void OnChangeTheme() { SetColor(true); }
    void OnDown(UIItem& item);
    void OnUp(UIItem& item);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Color Pressed(const engine::Color& up, bool onTarget) const;

    engine::Color upColor_ = engine::Color::White();
    engine::Handle<UIItem> item_;
    UIItem::SubscriptionId downId_ = 0;
    UIItem::SubscriptionId upId_ = 0;
};

} // namespace Vantrel
