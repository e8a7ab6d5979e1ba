#include "HTTPRequester/HTTPResponse.h"

#include "HTTPRequester/JsonReader.h"

namespace Com::Quenlow::Networking::Response {

HTTPResponse::HTTPResponse(std::string text) : rawData(std::move(text)) {
  if (rawData.empty()) return;
  const auto json = ParseJson(rawData);
  if (!json) return;
  const nlohmann::json* list = Member(*json, "erros");
  if (!list || !list->is_array()) return;
  for (const nlohmann::json& e : *list) {
    if (e.is_string()) errors.push_back(e.get<std::string>());
  }
}

}  // namespace Com::Quenlow::Networking::Response
