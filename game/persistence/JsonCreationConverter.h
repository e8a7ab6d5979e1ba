#pragma once
// A reading hook that lets a subclass choose the concrete class of each JSON object before its
// members are filled in. Used for reading only; writing goes through each object's own members.
#include <memory>
#include <string_view>
#include <typeinfo>

#include "persistence/SaveJson.h"

namespace tarvik {

template <typename T>
class JsonCreationConverter {
 public:
  virtual ~JsonCreationConverter() = default;

  bool CanConvert(const std::type_info& objectType) const { return objectType == typeid(T); }

  // One JSON object in: the object Create chose, filled from its members. None when the value is
  // not an object, Create refused it, or a member has the wrong shape.
  std::shared_ptr<T> ReadJson(const SaveJson& jsonObject) const {
    if (!jsonObject.is_object()) return nullptr;
    std::shared_ptr<T> target = Create(typeid(T), jsonObject);
    if (!target || !target->ReadMembers(jsonObject)) return nullptr;
    return target;
  }

  // The same from text; a syntax error gives none.
  std::shared_ptr<T> ReadJson(std::string_view text) const {
    auto parsed = ParseSaveJson(text);
    return parsed ? ReadJson(*parsed) : nullptr;
  }

  // Writing is left to the plain serializer.
  void WriteJson(SaveJson&, const T&) const {}

 protected:
  virtual std::shared_ptr<T> Create(const std::type_info& objectType, const SaveJson& jsonObject) const = 0;
};

}  // namespace tarvik
