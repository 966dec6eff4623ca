// The set-up of the continue and end-of-game tests: the controller of controller_fixture.h on
// a bare stage scene, the real "ContinuePopup", a stand-in "ResultPopup" that notes what it
// was opened with, a scripted rewarded video, and one trace of what the controller reports
// (event-log entries, statistics events, the leaderboard, its own events) in order.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "controller_fixture.h"
#include "engine/core/World.h"
#include "gameplay/ContinuePopupHandler.h"
#include "gameplay/ContinuePopupLayout.h"
#include "gameplay/ResultPopupParam.h"
#include "shell/AdsShellServices.h"
#include "shell/PlaceholderSceneHandler.h"
#include "shell/PopupWndBase.h"
#include "shell/Scene.h"
#include "shell/ScreenCatalog.h"

namespace controller_test {

using Trace = std::vector<std::string>;

// Stands in for the result popup: notes its parameter and closes with what the test says.
class ResultPopupStub : public Vantrel::PopupWndBase {
public:
    void OnEnterPopup(const std::any& param) override
    {
        const auto* p = std::any_cast<Vantrel::ResultPopupParam>(&param);
        if (p && onEnter) {
            onEnter(*p);
        }
    }
    std::function<void(const Vantrel::ResultPopupParam&)> onEnter;
};

class ContinueFixture : public ControllerFixture {
public:
    static constexpr const char* kStage = "Stage";
    static constexpr double kPastPopupAnimation = 1.0;
    static constexpr double kPastSnap = 0.4;

    // One rewarded video as the controller asked for it.
    struct Video {
        std::function<void()> earned;
        std::function<void()> closed;
        std::string earnedEvent;
    };

    void SetUp() override
    {
        ControllerFixture::SetUp();
        InstallFakes();
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Scene, kStage, [](engine::SceneObject& stage) {
            stage.AddComponent<Vantrel::PlaceholderSceneHandler>();
        });
        Vantrel::ContinuePopupLayout::Register();
        Vantrel::ScreenCatalog::Add(Vantrel::ScreenKind::Popup, Vantrel::ResultPopupParam::kPopupName,
                                    [this](engine::SceneObject& popup) {
                                        popup.AddComponent<ResultPopupStub>()->onEnter =
                                            [this](const Vantrel::ResultPopupParam& p) {
                                                Note("result(" + std::to_string(p.score) + "," +
                                                     std::to_string(p.bestScore) + "," +
                                                     (p.isNewBest ? "new" : "old") + ")");
                                            };
                                    });
        Vantrel::ScreenCatalog::BuildContainers();
        ASSERT_TRUE(Vantrel::Scene::ChangeTo(kStage));
        runtime.AdvanceSeconds(1.2);
        ContinueHandler()->tl = tavlor;
        endToken = Tavlor::OnEndGame.Add([this] { Note("OnEndGame"); });
        bestToken = Tavlor::OnUpdateHighScore.Add([this](int best) { Note("best(" + std::to_string(best) + ")"); });
    }

    void TearDown() override
    {
        Tavlor::OnEndGame.Remove(endToken);
        Tavlor::OnUpdateHighScore.Remove(bestToken);
        ControllerFixture::TearDown();
    }

    void InstallFakes()
    {
        Vantrel::TavlorServices::Hooks hooks;
        hooks.isOnline = [this] { return online; };
        hooks.canShowRewardAd = [this] { return videoReady; };
        hooks.showRewardAd = [this](std::function<void()> earned, std::function<void()> closed,
                                    const std::string& earnedEvent) {
            Note("video");
            videos.push_back({std::move(earned), std::move(closed), earnedEvent});
        };
        hooks.statsEvent = [this](const std::string& name) { Note("stats:" + name); };
        hooks.reportLeaderboard = [this](const std::string& id, std::int64_t score) {
            Note("leaderboard(" + id + "," + std::to_string(score) + ")");
        };
        Vantrel::TavlorServices::Install(std::move(hooks));

        Vantrel::AdsShellServices::Hooks ads;
        ads.logEvent = [this](const std::string& name, const Vantrel::AdsShellServices::Values& values) {
            std::string line = "event:" + name;
            for (const std::string& value : values) {
                line += "|" + value;
            }
            Note(line);
        };
        ads.endStageEvent = [this](bool cleared, int stars) {
            Note(std::string("endStage(") + (cleared ? "true," : "false,") + std::to_string(stars) + ")");
        };
        Vantrel::AdsShellServices::Install(std::move(ads));
    }

    void Note(const std::string& what) { trace.push_back(what); }

    // The entries of the trace that start with `prefix`, in order.
    Trace Only(const std::string& prefix) const
    {
        Trace picked;
        for (const auto& line : trace) {
            if (line.rfind(prefix, 0) == 0) {
                picked.push_back(line);
            }
        }
        return picked;
    }

    static engine::SceneObject* ContinuePopup()
    {
        return engine::World::Find(Vantrel::ContinuePopupHandler::kPopupName, true);
    }
    static Vantrel::ContinuePopupHandler* ContinueHandler()
    {
        return ContinuePopup()->GetComponent<Vantrel::ContinuePopupHandler>();
    }
    static bool IsOpen(const char* popup) { return Vantrel::Scene::IsPopupOpen(popup); }

    // Every cell filled but two per row and column (a diagonal band), so no line is one cell
    // from full and no 3 by 3 piece fits.
    void BlockTheBoard() const
    {
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                const bool hole = column == row || column == (row + 1) % 8;
                if (!hole && !Cell(column, row).HasBlock()) {
                    Fill(column, row);
                }
            }
        }
    }

    // Blocks the board and places a single cell, leaving two squares that fit nowhere; returns
    // once the piece has landed.
    void PlaceTheLastPiece(int column = 0, int row = 0)
    {
        BlockTheBoard();
        // The hand is scripted: this placement must not complete a set, which deals anew.
        int& placed = root->instantSaveData->placedBlockCount;
        if ((placed + 1) % 3 == 0) {
            placed += 1;
        }
        Deal({Shape::T1_1, Shape::T9_1, Shape::T9_1});
        DragOnto(*Seat(0), column, row);
        runtime.AdvanceSeconds(kPastSnap);
    }

    // Runs the rest of the offer's wait and the popup's opening.
    void WaitForTheOffer() { runtime.AdvanceSeconds(1.0 - kPastSnap + kPastPopupAnimation); }

    // Closes the continue popup with `playOn` and lets the video be asked for.
    void AnswerTheOffer(bool playOn)
    {
        ASSERT_TRUE(IsOpen(Vantrel::ContinuePopupHandler::kPopupName));
        if (playOn) {
            ContinueHandler()->OnClickPlayOn();
        } else {
            ContinueHandler()->OnClickNoThanks();
        }
        runtime.AdvanceSeconds(kPastPopupAnimation);
    }

    // The scripted host's answer, run as the ad bridge runs it: on the main thread, the
    // grant first.
    void FinishTheVideo(bool earned)
    {
        ASSERT_FALSE(videos.empty());
        const Video video = videos.back();
        if (earned) {
            video.earned();
        }
        video.closed();
    }

    bool online = true;
    bool videoReady = true;
    std::vector<Video> videos;
    Trace trace;
    int endToken = 0;
    int bestToken = 0;
};

} // namespace controller_test
