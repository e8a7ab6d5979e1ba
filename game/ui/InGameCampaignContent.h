#pragma once
// The campaign panel of the in-game screen: the run time, the objectives reached so far against
// the mission's count, the three-star time, and the "COMPLETED" message when the mission is won.
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "modes/campaign/IMissionCompleteObserver.h"
#include "ui/InGameGameModeContent.h"

namespace tarvik {

class Mission;
class MissionCompletedMessage;

class InGameCampaignContent : public InGameGameModeContent, public IMissionCompleteObserver {
 public:
  InGameCampaignContent() : InGameGameModeContent(engine::kEngineUpdate) {}
  ~InGameCampaignContent() override;
  void Build();

  void Init() override {}
  void Show(GameMode* gameMode) override;
  void Hide() override;
  void Clear() override {}
  void Update() override;
  void OnDestroy() override;

  void OnMissionComplete() override;
  // Right to left the star sits right of its time; the words shown are written again in the
  // player's language (on show, and on a change of language mid-run).
  void PlaceForLanguage();

  MissionCompletedMessage* GetMessage() const { return missionCompleteMessage.Get(); }
  Mission* GetCurrentMission() const { return currentMission.Get(); }

  engine::Handle<engine::ui::Text> objectivesText, limitText;

 private:
  void StopObservingMission();
  engine::Handle<MissionCompletedMessage> missionCompleteMessage;
  engine::Handle<Mission> currentMission;
  int shownProgress = -1;
};

}  // namespace tarvik
