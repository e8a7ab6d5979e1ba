#pragma once
// Base of every screen: a UI panel under the manager's canvas, registered under its object's name.
// Visibility is the panel's own active flag. Settings that a designer sets on the panel (popup or
// full screen, stackable, back key, safe area, overlap trigger) are plain setters here.
#include <cstdint>

#include "UIManagement/IUIScreenParameter.h"
#include "UIManagement/OverlapTrigger.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"

namespace Com::Quenlow::UI {

class UIScreen : public engine::Behaviour {
 public:
  UIScreen() : engine::Behaviour(engine::kEngineUpdate | engine::kEngineLateUpdate) {}
  ~UIScreen() override = default;

  // Engine hooks, empty here except the per-frame call.
  void Awake() override {}
  void Start() override {}
  void OnEnable() override {}
  void OnDisable() override {}
  // Safe-area refresh, then the device back key.
  void Update() override;
  void LateUpdate() override {}

  virtual void Init();
  virtual void Show(UIScreenParameterPtr parameters);
  virtual void Hide();
  // deviceButton is true when raised by the device's back key.
  virtual void OnBackButtonClick(bool /*deviceButton*/) {}
  virtual void OnOverlappedStart(UIScreen* /*overlappingScreen*/) {}
  virtual void OnOverlappedEnd(UIScreen* /*overlappingScreen*/) {}

  void InstantHide();
  int GetSiblingIndex() const;
  bool IsPopup() const { return isPopup; }
  bool IsStackable() const { return isStackable; }
  bool IsVisible() const;
  const UIScreenParameterPtr& GetParameters() const { return parameters; }
  bool IsSafeAreaEnabled() const { return safeAreaEnabled; }
  engine::ui::RectTransform* GetSafeAreaTransform() const { return safeAreaTransform.Get(); }
  void SetSafeAreaTransform(engine::ui::RectTransform* rect) { safeAreaTransform = rect; }
  bool IsOverlapTriggerFired(OverlapTrigger trigger) const;

  // Designer settings.
  void SetPopup(bool popup) { isPopup = popup; }
  void SetStackable(bool stackable) { isStackable = stackable; }
  void SetEnableDeviceBackButton(bool enable) { enableDeviceBackButton = enable; }
  bool IsDeviceBackButtonEnabled() const { return enableDeviceBackButton; }
  void SetSafeAreaEnabled(bool enabled) { safeAreaEnabled = enabled; }
  void SetOverlapTriggerFired(OverlapTrigger trigger) { overlapTriggerFired = trigger; }
  OverlapTrigger GetOverlapTriggerFired() const { return overlapTriggerFired; }
  engine::ui::Rect GetPreviousSafeArea() const { return previousSafeArea; }

 private:
  void RefreshSafeArea();

  bool enableDeviceBackButton = false;
  bool isPopup = false;
  bool isStackable = true;
  UIScreenParameterPtr parameters;
  bool safeAreaEnabled = false;
  engine::Handle<engine::ui::RectTransform> safeAreaTransform;
  OverlapTrigger overlapTriggerFired = OverlapTrigger::Both;
  engine::ui::Rect previousSafeArea{};
  // The frame of the latest show: a key press that opened this screen is not also its own.
  uint64_t shownFrame = UINT64_MAX;
};

}  // namespace Com::Quenlow::UI
