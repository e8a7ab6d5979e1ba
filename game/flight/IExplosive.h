#pragma once

namespace tarvik {

// Called back by an explosion on the object that exploded, once its animation has played out.
class IExplosive {
 public:
  virtual ~IExplosive() = default;
  virtual void OnExplode() = 0;
};

}  // namespace tarvik
