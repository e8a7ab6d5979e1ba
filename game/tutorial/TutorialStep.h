#pragma once
// One step of the first-run tutorial. A step waits for its start event; when it comes the step
// either passes its completion event on at once (it was finished in an earlier run) or plays
// until it completes (stored, so it never shows again) or fails (played again next run).
//
// A step keeps the list of the events it listens to, so that however it ends (complete, failed,
// or cut short by the end of the run) it stops listening to every one of them.
#include <string>
#include <vector>

#include "core/EventManager.h"
#include "engine/Behaviour.h"
#include "tutorial/TutorialWidget.h"

namespace tarvik {

class InGame;
class ItemManager;
class MissileManager;

class TutorialStep : public engine::Behaviour, public IEventListener, public IEventDispatcher {
 public:
  // Set in the scene.
  bool showWidgetsOnPlay = true;
  std::vector<TutorialWidget*> widgets;

  virtual void OnUpdate();
  void HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) override;
  virtual std::string GetUniqueKey() const = 0;
  virtual void OnInit() = 0;
  virtual const char* GetPlayEventName() const = 0;
  virtual void OnPlay() = 0;
  virtual void OnComplete() = 0;
  virtual void OnFail() = 0;
  virtual bool IsComplete() const = 0;
  virtual bool IsFailed() const = 0;
  virtual const char* GetOnCompleteEventToDispatch() const = 0;
  virtual void HideWidgets();

  void Init();
  void Play();
  bool IsDone() const;
  bool IsPlaying() const { return playing; }
  void ShowWidgets();
  void DispatchCompleteEvent();
  // The run ended with the step still waiting or playing: it stops listening to everything, puts
  // back what it switched off on screen and leaves nothing for the next run.
  void StopForRunEnd();
  bool IsListeningTo(const std::string& eventName) const;
  size_t ListenedEventCount() const { return listening.size(); }

  void OnDestroy() override;

 protected:
  void Listen(const char* eventName);
  void StopListening(const char* eventName);
  void StopListeningToAll();
  // What a step undoes when it is cut short (highlights, the tutorial missile).
  virtual void OnStop() {}

  // One frame of the step's instructions countdown: it counts while the step plays and the
  // manager is not holding the instructions, and is true on the frame `delay` is reached (the
  // count then starts over).
  bool CountInstructionDelay(float& elapsed, float delay) const;

  static InGame* GetInGame();
  static MissileManager* GetMissileManager();
  static ItemManager* GetItemManager();

  bool playing = false;

 private:
  void HandlePlayEvent();
  void OnStepComplete();
  void Stop() { playing = false; }

  std::vector<std::string> listening;
};

}  // namespace tarvik
