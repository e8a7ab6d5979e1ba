#pragma once
// Base of the typed decoders of a reply's body. A subclass decodes in Init, which the subclass's
// own constructor calls (a base constructor cannot reach a subclass's override in C++).
#include <memory>
#include <string>

#include "HTTPRequester/HTTPResponse.h"
#include "HTTPRequester/JsonReader.h"

namespace Com::Quenlow::Networking::Response {

class BaseHTTPResponseDecorator {
 public:
  virtual ~BaseHTTPResponseDecorator() = default;

  const HTTPResponse& GetResponse() const { return response; }
  // False when the body was not what the decoder expects; the fields then hold neutral values.
  bool IsDecoded() const { return decoded; }

 protected:
  explicit BaseHTTPResponseDecorator(HTTPResponse response) : response(std::move(response)) {}
  // Decodes the body into the subclass's fields and returns whether it could.
  virtual bool Init(const std::string& rawData) = 0;
  // For the subclass's constructor.
  void Decode() { decoded = Init(response.GetRawData()); }

 private:
  HTTPResponse response;
  bool decoded = false;
};

}  // namespace Com::Quenlow::Networking::Response
