#pragma once
// One pool as the scene sets it: its name, the template of its objects and how many copies are
// made at start-up.
#include <string>
#include <utility>

#include "core/PoolableObject.h"
#include "engine/Template.h"

namespace tarvik {

class PoolableObjectConfig {
 public:
  PoolableObjectConfig() = default;
  PoolableObjectConfig(std::string identifier, engine::Template<PoolableObject> poolableObjectTemplate, int amount)
      : identifier(std::move(identifier)), poolableObjectTemplate(std::move(poolableObjectTemplate)), amount(amount) {}

  // A new copy of the template under `parent`; with disableObject it is made idle at once.
  PoolableObject* CreateObject(bool disableObject, engine::Transform* parent = nullptr) const;
  const std::string& GetIdentifier() const { return identifier; }
  int GetAmount() const { return amount; }

 private:
  std::string identifier;
  engine::Template<PoolableObject> poolableObjectTemplate;
  int amount = 0;
};

}  // namespace tarvik
