/*
 * Builds a page's level objects and spreads them over a centred grid. Reset tops up the list of
 * levels, then computes every position anew from the scroller's settings. The list runs row by
 * row, so the level at column j and row i has index j + i * packageWidth.
 */
#include "shell/PackagePage.h"

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "shell/ZeltUIScrollPage.h"

namespace Vantrel {
namespace {
constexpr float kLevelZ = -1.0f;
}

void PackagePage::Reset(const ZeltUIScrollPage& scrollPage)
{
    packageWidth = scrollPage.packageWidth;
    packageHeight = scrollPage.packageHeight;
    const int w = packageWidth;
    const int h = packageHeight;
    // Only missing levels are made, so a repeated Reset reuses the objects it already has.
    while (static_cast<int>(levels.size()) < w * h) {
        engine::SceneObject* level = engine::Templates::Has(scrollPage.levelTemplate)
                                         ? engine::Templates::Instantiate(scrollPage.levelTemplate, sceneObject())
                                         : engine::World::Create("Level", sceneObject());
        levels.push_back(level);
    }
    const engine::Vec2 size = scrollPage.levelSize;
    const engine::Vec2 gap = scrollPage.packageMargin;
    const engine::Vec2 offset = scrollPage.packageOffset;
    // Gaps lie only between levels: four columns 100 wide with a gap of 20 span 460, and their
    // centres run from -180 to 180 before the offset.
    const float gridWidth = size.x * static_cast<float>(w) + gap.x * static_cast<float>(w - 1);
    const float gridHeight = size.y * static_cast<float>(h) + gap.y * static_cast<float>(h - 1);
    for (int i = 0; i < h; ++i) {
        for (int j = 0; j < w; ++j) {
            engine::SceneObject* level = levels[static_cast<std::size_t>(j + i * w)].get();
            // A level that no longer exists keeps its slot, so the others do not shift.
            if (!level) continue;
            const float x = offset.x + size.x * 0.5f + (gap.x + size.x) * static_cast<float>(j) - gridWidth * 0.5f;
            const float y = offset.y + gridHeight * 0.5f - (gap.y + size.y) * static_cast<float>(i) - size.y * 0.5f;
            level->transform().SetLocalPosition({x, y, kLevelZ});
        }
    }
}

engine::SceneObject* PackagePage::operator[](int index) const
{
    if (index < 0 || index >= static_cast<int>(levels.size())) return nullptr;
    return levels[static_cast<std::size_t>(index)].get();
}

} // namespace Vantrel
