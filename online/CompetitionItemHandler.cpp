/*
 * UpdateContent settles whether the competition is still running, builds the rows from the top
 * down and starts the clock. Update then turns frame time into one-second ticks, and Timer uses
 * each tick to advance the title and, at intervals, to pass the second on to the rows. `second` is
 * the shared time that both title and rows follow.
 */
#include "online/CompetitionItemHandler.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "online/CompetitionManager.h"
#include "online/CompetitionPopupLayout.h"

namespace Vantrel {

namespace {

constexpr float kTitleHeight = 0.9f;
constexpr float kTick = 1.0f;

} // namespace

// Works on its own copy, as the player's live entry is inserted into it. Expects a fresh item,
// because rows are appended to those already there.
void CompetitionItemHandler::UpdateContent(CompetitionBean competitionBean)
{
    if (!competitionBean.start_time.empty())
        second = CompetitionManager::SecondsSince(competitionBean.start_time);
    running_ = second < competitionBean.max_play_time;
    if (running_) {
        if (!competitionBean.is_me_finished) {
            // The list holds no entry for the player until EndCompetition adds one, so a live one
            // is made here. Raising the top score with it keeps the player's train within the
            // track.
            const CompetitionPlayerBean me = CompetitionManager::INSTANCE().GetMeCompetitionPlayerBean(competitionBean);
            competitionBean.list.insert(competitionBean.list.begin(), me);
            competitionBean.top_score = std::max(competitionBean.top_score, me.score);
        }
    }
    if (titleObject && !running_)
        titleObject->SetText("Finished");
    if (!panelObject)
        return;
    float y = 0.0f;
    for (const CompetitionPlayerBean& competitor : competitionBean.list) {
        CompetitionPlayerItemHandler* row = CompetitionPopupLayout::BuildRow(*panelObject);
        row->sceneObject()->transform().SetLocalPosition({ 0, y, 0 });
        row->UpdateContent(competitor, !running_, competitionBean.top_score, second, competitionBean.competition_id);
        playerItemList.emplace_back(row);
        y -= kRowStep;
    }
    // The clock starts at once and then ticks every second.
    if (running_) {
        clock_ = 0.0f;
        Timer();
    }
}

void CompetitionItemHandler::Timer()
{
    ++second;
    if (titleObject) {
        char text[32];
        // Second 3725 gives 1, 62 % 60 = 2 and 5, shown as "01:02:05".
        std::snprintf(text, sizeof text, "%02d:%02d:%02d", second / 3600, second / 60 % 60, second % 60);
        titleObject->SetText(text);
    }
    if (second % kMoveEverySeconds != 0)
        return;
    for (const auto& row : playerItemList) {
        if (row)
            row->Move(second);
    }
}

void CompetitionItemHandler::Update()
{
    if (!running_)
        return;
    clock_ += engine::Time::deltaTime();
    // A loop, so that a long frame loses no time: 2.5 seconds on an empty clock give two ticks and
    // leave 0.5 for the next frame.
    while (clock_ >= kTick) {
        clock_ -= kTick;
        Timer();
    }
}

float CompetitionItemHandler::Height() const
{
    return kTitleHeight + kRowStep * static_cast<float>(playerItemList.size());
}

} // namespace Vantrel
