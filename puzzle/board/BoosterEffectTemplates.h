// BoosterEffectTemplates registers the object templates of the board's booster effects: the
// train that drives along a row, the barrel and the shot it fires up a column, the colour gun
// with its bullets, and the area blast. Each plays timed named clips ("animation", the gun's
// "blue") on a ClipAnimator; the train, the shot and the bullets carry a box that meets the
// cells along the path it travels (SweptTrigger). The board names them by default; the play
// scene's set-up calls Register once.
#pragma once

namespace puzzle {

class BoosterEffectTemplates {
public:
    static constexpr const char* TRAIN = "Effect/train";
    static constexpr const char* BARREL = "Effect/barrel";
    static constexpr const char* BULLET = "Effect/barrelShot";
    static constexpr const char* COLOR = "Effect/colorGun";
    static constexpr const char* AREA = "Effect/areaBlast";
    static constexpr const char* COLOR_BULLET = "Effect/colorBullet";
    static constexpr const char* ANIMATION_CLIP = "animation";
    static constexpr const char* COLOR_CLIP = "blue";
    static constexpr const char* ANCHOR = "Anchor";
    static constexpr int EFFECT_ORDER = 20;

    // Clip lengths: a barrel use lasts its 1 s wait plus the shot's 0.7 s flight.
    static constexpr float TRAIN_CLIP_LENGTH = 0.4f;
    static constexpr float BARREL_CLIP_LENGTH = 1.7f;
    static constexpr float BULLET_CLIP_LENGTH = 0.7f;
    static constexpr float COLOR_CLIP_LENGTH = 0.6f;
    static constexpr float AREA_CLIP_LENGTH = 0.6f;

    static void Register();
};

} // namespace puzzle
