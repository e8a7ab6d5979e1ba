#pragma once
// The body of a successful reply, and the "erros" list the web service puts in its error bodies.
#include <string>
#include <vector>

namespace Com::Quenlow::Networking::Response {

class HTTPResponse final {
 public:
  // Never throws: a body that is not JSON, or whose "erros" is not an array, leaves the list
  // empty; elements that are not strings are skipped.
  explicit HTTPResponse(std::string rawData);

  const std::string& GetRawData() const { return rawData; }
  const std::vector<std::string>& GetErrors() const { return errors; }

 private:
  std::string rawData;
  std::vector<std::string> errors;
};

}  // namespace Com::Quenlow::Networking::Response
