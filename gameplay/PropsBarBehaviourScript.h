// The booster bar ("PropsBar" in the play scene): one button per booster ("train", "barrel",
// "color", "refresh"), each showing the held count, a plus sign when none is held and no
// rewarded grant is left today, or a video badge when one is. It owns the four booster stacks:
// loaded from the preference store when it starts, stored at every change. The play scene
// arms and spends boosters through it; the reward popups, the offer popup's video row and
// the tutorial grant and highlight through it. Operations on None (or any value outside the
// four boosters) change nothing.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "gameplay/GameProps.h"

namespace engine {
class TextRenderer;
}

namespace Vantrel {

class PropsBarBehaviourScript : public engine::Component {
public:
    using PropsType = GameProps::PropsType;

    static constexpr const char* kObjectName = "PropsBar";
    static constexpr const char* kLogTag = "PropsBarBehaviourScript";
    static constexpr const char* KEY_PROPS_BARREL = "props_barrel";
    static constexpr const char* KEY_PROPS_TRAIN = "props_train";
    static constexpr const char* KEY_PROPS_COLOR = "props_color";
    static constexpr const char* KEY_PROPS_REFRESH = "props_refresh";
    static constexpr const char* NAME_PROPS_BAR_BARREL = "barrel";
    static constexpr const char* NAME_PROPS_BAR_TRAIN = "train";
    static constexpr const char* NAME_PROPS_BAR_COLOR = "color";
    static constexpr const char* NAME_PROPS_BAR_REFRESH = "refresh";
    static constexpr const char* NAME_PROPS_BAR_PLUS = "Plus";
    static constexpr const char* NAME_PROPS_BAR_COUNT = "Count";
    static constexpr const char* NAME_PROPS_BAR_LIGHT = "Light";
    static constexpr const char* NAME_PROPS_BAR_AD_ICON = "AdImg";
    static constexpr const char* NAME_PROPS_BAR_COUNT_TEXT = "Text";
    static constexpr int PROPS_INIT_COUNT = 2;
    static constexpr int kShownCountLimit = 99;
    static constexpr float kBounceOffset = 0.5f;
    static constexpr float kBouncePeriod = 1.5f;
    static constexpr int kGrantBounceLoops = 1;
    static constexpr int kBadgeBounceLoops = 5;

    engine::Handle<engine::SceneObject> topAnchor;
    engine::Handle<engine::SceneObject> bottomAnchor;
    GameProps barrelData{PropsType::Barrel, PROPS_INIT_COUNT};
    GameProps trainData{PropsType::Train, PROPS_INIT_COUNT};
    GameProps colorData{PropsType::Color, PROPS_INIT_COUNT};
    GameProps refreshData{PropsType::Refresh, PROPS_INIT_COUNT};

    // The bar of the play scene, or none.
    static PropsBarBehaviourScript* Find();
    static const char* KeyOf(PropsType type);
    static const char* ButtonNameOf(PropsType type);

    void achieveProps(PropsType type, int num);
    void achieveProps(PropsType type, int num, bool isNeedAnim);
    void consumeProps(PropsType type);
    void refreshAllPropsView();
    void refreshPropsView(PropsType type);
    bool isHaveProps(PropsType type) const;
    bool isAdImgShow(PropsType type) const;
    bool isRemandAds(PropsType type) const;
    void highlightPropsBtn(PropsType type);
    bool toDoAdGiftsAnim();
    engine::SceneObject* GetPropsTransform(PropsType type) const;
    // The stack of a booster; none for None.
    const GameProps* GetPropsData(PropsType type) const;
    bool isPropsInAdStatus(PropsType) const { return true; }
    // The text under "Count/Text" of the button (tests and the automation read it).
    std::string CountText(PropsType type) const;

    // Reads the four stacks (done when the bar starts).
    void LoadProps();

    void OnEnable() override;
    void Start() override;

private:
    GameProps* Stack(PropsType type);
    // Adds (sign +1) or takes (sign -1) num; stores the stack. False when nothing changed.
    bool ChangeProps(PropsType type, int num, int sign);
    void StoreProps(const GameProps& stack) const;
    engine::SceneObject* ButtonPart(PropsType type, const char* part) const;
    void SetPartShown(PropsType type, const char* part, bool shown) const;
    bool IsPartShown(PropsType type, const char* part) const;
    void SetCountText(PropsType type, int count) const;
    engine::TextRenderer* CountLabel(PropsType type) const;
    static std::string CountTweenId(PropsType type);
    void PlaceBetweenAnchors();
};

}  // namespace Vantrel
